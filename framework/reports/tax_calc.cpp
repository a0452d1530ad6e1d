// Tax brackets: the bracket of an amount and the tax it gives.
#include <cmath>

#include "business_lists.h"

tax_rate_s* GfxTaxGetRate(const tax_rate_list_t* list, double amount) {
  if (!list || list->empty() || std::isnan(amount)) return nullptr;
  tax_rate_s* last = nullptr;
  bool aboveSomeLower = false;
  for (tax_rate_s* r : *list) {
    if (!r) continue;
    if (r->lower < amount && amount <= r->upper) return r;
    if (r->lower < amount) aboveSomeLower = true;
    last = r;
  }
  // Beyond the table the top bracket goes on; at or below the lowest lower
  // bound there is nothing to tax.
  return aboveSomeLower ? last : nullptr;
}

double GfxTaxCalc(const tax_rate_list_t* list, double amount, tax_rate_s** used) {
  tax_rate_s* r = GfxTaxGetRate(list, amount);
  if (used) *used = r;
  if (!r) return 0.0;
  if (r->is_rate == 1) return amount > r->lower ? (amount - r->lower) * r->rate + r->base_tax : 0.0;
  return r->base_tax;
}
