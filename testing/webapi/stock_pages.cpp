#include "stock_pages.h"

#include <openssl/evp.h>

#include <cstdlib>

namespace korvath::testing {

namespace {

std::string Unhex(const char* hex) {
  std::string out;
  auto nibble = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
  for (const char* p = hex; p[0] != '\0' && p[1] != '\0'; p += 2)
    out.push_back(static_cast<char>(nibble(p[0]) * 16 + nibble(p[1])));
  return out;
}

std::string DecodeBase64(const std::string& text) {
  std::string out(text.size() / 4 * 3 + 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return {};
  out.resize(static_cast<std::size_t>(n));
  std::size_t pad = 0;  // EVP_DecodeBlock counts the padding as zero bytes
  for (auto it = text.rbegin(); it != text.rend() && *it == '='; ++it) ++pad;
  out.resize(out.size() - std::min(pad, out.size()));
  return out;
}

}  // namespace

std::string QuoteListPage::EntryMarkup(const QuoteListEntry& e) {
  return "<dt><a href='/Stock/" + e.code + "' title=\"" + e.name + "\">" + e.name +
         "</a></dt>\n<dd><span class=\"num\">" + e.price + "</span> <span class=\"chg\">" + e.change +
         "</span> <span class=\"rate\">" + e.rate + "</span></dd>\n</dl>\n";
}

QuoteListPage& QuoteListPage::Entry(const QuoteListEntry& entry) {
  list_ += "<dl class=\"quote\">\n" + EntryMarkup(entry);
  return *this;
}

QuoteListPage& QuoteListPage::Raw(std::string markup) {
  list_ += markup;
  return *this;
}

std::string QuoteListPage::Body() const {
  return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>시세</title></head><body>\n"
         "<div class=\"quote_list\">\n" +
         list_ + "</div>\n</body></html>\n";
}

Reply QuoteListPage::ToReply() const { return Reply::Ok(Body(), "text/html; charset=utf-8"); }

std::string DetailPageBody(const DetailPageValues& v) {
  std::string body = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body>\n";
  if (v.summary) {
    body += "<div class=\"summary\"><dl>";
    if (v.volume) body += "<dt>거래량</dt><dd>" + *v.volume + "</dd>";
    if (v.foreign_ratio) body += "<dt>외인비율</dt><dd>" + *v.foreign_ratio + "</dd>";
    body += "</dl></div>\n";
  }
  body += "<div class=\"other\"><dt>거래량</dt><dd>999</dd></div>\n</body></html>\n";
  return body;
}

Reply DetailPageReply(const DetailPageValues& values) {
  return Reply::Ok(DetailPageBody(values), "text/html; charset=utf-8");
}

DailyChartPage& DailyChartPage::Candle(const DailyCandleValues& c) {
  std::string entry = "{\"Date\":" + c.date;
  auto add = [&](const char* key, const std::optional<int64_t>& v) {
    if (v) entry += ",\"" + std::string(key) + "\":" + std::to_string(*v);
  };
  add("close", c.close);
  add("high", c.high);
  add("low", c.low);
  add("open", c.open);
  add("volume", c.volume);
  entries_.push_back(entry + "}");
  return *this;
}

DailyChartPage& DailyChartPage::Raw(std::string entry) {
  entries_.push_back(std::move(entry));
  return *this;
}

DailyChartPage& DailyChartPage::NoSeries() {
  series_ = false;
  return *this;
}

std::string DailyChartPage::Body() const {
  std::string body = "{\"meta\":{\"uri\":\"/instrument/1.0/chartdata\",\"ticker\":\"x\"},";
  body += series_ ? "\"series\":[" : "\"rows\":[";
  for (std::size_t i = 0; i < entries_.size(); ++i) body += (i ? "," : "") + entries_[i];
  return body + "]}\n";
}

Reply DailyChartPage::ToReply() const { return Reply::Ok(Body(), "application/json"); }

const std::string& ChartImageJpeg() {
  static const std::string jpeg = Unhex(
      "ffd8ffe000104a46494600010100000100010000ffdb0043000302020302020303030304030304050805050404050a07"
      "0706080c0a0c0c0b0a0b0b0d0e12100d0e110e0b0b1016101113141515150c0f171816141812141514ffdb0043010304"
      "0405040509050509140d0b0d141414141414141414141414141414141414141414141414141414141414141414141414"
      "1414141414141414141414141414ffc00011080002000203011100021101031101ffc400140001000000000000000000"
      "00000000000008ffc40014100100000000000000000000000000000000ffc40015010101000000000000000000000000"
      "00000709ffc40014110100000000000000000000000000000000ffda000c03010002110311003f003a03154dffd9");
  return jpeg;
}

Reply ChartImageReply() { return Reply::Ok(ChartImageJpeg(), "image/jpeg"); }

std::string QuotePageBody(const std::string& title) {
  std::string head = "<html><head><meta charset=\"utf-8\">";
  if (!title.empty()) head += "<meta property=\"og:title\" content=\"" + title + "\">";
  return head + "<title>quote</title></head><body><div class=\"quote\"></div></body></html>";
}

Reply QuotePageReply(const std::string& title) { return Reply::Ok(QuotePageBody(title), "text/html; charset=utf-8"); }

Reply CodeUpReply(int count) {
  return Reply::Ok("{\"err\":\"0\",\"cnt\":\"" + std::to_string(count) + "\"}", "application/json; charset=utf-8");
}

ReplyFunction CodeUpEchoHandler() {
  return
      [](const RecordedRequest& request) { return CodeUpReply(std::atoi(request.Field("cnt").value_or("0").c_str())); };
}

Reply StockUpReply() { return Reply::Ok("OK", "text/plain; charset=utf-8"); }

StockUpReport ReadStockUpReport(const RecordedRequest& request) {
  StockUpReport report;
  for (const HttpField& f : request.query_params) report.fields.emplace(f.name, f.value);
  if (auto it = report.fields.find("tit2"); it != report.fields.end()) report.name = DecodeBase64(it->second);
  return report;
}

}  // namespace korvath::testing
