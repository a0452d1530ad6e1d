// Builders of property-grid items: find-or-create by id with looked-up
// captions, and the plain child adders.
#include "propgrid_builders.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/base/tchar.h"
#include "platform/kits/propgrid/propgrid.h"

namespace {

// The captions of one builder call. The lookup text goes into a zeroed
// buffer of kPropGridCaptionChars; constraint captions are copied, cut, into
// a buffer of kPropGridConstraintChars that is cleared once per call.
class Titles {
 public:
  // Holds the pointers as given and copies nothing, so the context must stay valid while this
  // object is in use. The builders create one on the stack per call.
  Titles(int language, int passThrough, CWnd* context, PropGridTextLookupFn lookup)
      : m_language(language), m_passThrough(passThrough), m_context(context), m_lookup(lookup) {
    // Only m_choice needs a start value here, because Ask clears the first character of m_text
    // before anything reads it.
    m_choice[0] = 0;
  }

  // Both parts are needed: with a callback but no context, as with neither, the builders fall back
  // to the English text.
  bool CanAsk() const { return m_context && m_lookup; }

  // The lookup's text for the triple; empty when it is not asked (no
  // context, callback or key) or gives nothing. Valid until the next call.
  const TCHAR* Ask(const TCHAR* key, const TCHAR* english, const TCHAR* korean) {
    // Clearing one character is enough for the early return to give an empty string. The whole
    // buffer is zeroed only when the callback is really going to write into it.
    m_text[0] = 0;
    if (!CanAsk() || !key || !*key) return m_text;
    // Zeroing everything means a callback that writes characters without a terminator still leaves
    // a terminated string, and nothing of the previous answer shows through behind a shorter one.
    std::fill(std::begin(m_text), std::end(m_text), TCHAR(0));
    // The callback's return value is ignored: an answer counts as found when the buffer is no
    // longer empty. The null last argument means no long result is wanted, so a callback must cope
    // with that.
    m_lookup(m_context, static_cast<DWORD>(m_passThrough), 0, key, english, korean, 0, m_language, m_text, nullptr);
    m_text[kPropGridCaptionChars - 1] = 0;  // a callback that fills the whole buffer is cut at its end
    return m_text;
  }

  // The display caption: the lookup's text, else the English text.
  CString Caption(const TCHAR* key, const TCHAR* english, const TCHAR* korean) {
    const TCHAR* text = Ask(key, english, korean);
    // The result is a CString of its own, so it stays valid when a later Ask reuses the buffer.
    // English text used here is not cut to the size of the lookup buffer.
    return CString(*text ? text : (english ? english : u""));
  }

  // A constraint's caption: the lookup's text when a lookup is given and
  // answers, else the English text; at most kPropGridConstraintChars - 1
  // characters.
  const TCHAR* Choice(const TCHAR* key, const TCHAR* english, const TCHAR* korean) {
    // A null English text becomes an empty string, so the copy loop below has something to read.
    const TCHAR* source = english ? english : u"";
    if (CanAsk()) {
      // The text points into m_text, which is why the cut copy goes into the separate m_choice
      // buffer.
      const TCHAR* text = Ask(key, english, korean);
      if (*text) source = text;
    }
    int n = 0;
    // The length test comes first and leaves one place for the terminator. Longer texts lose their
    // tail, shorter ones stop at their own end.
    while (n < kPropGridConstraintChars - 1 && source[n]) {
      m_choice[n] = source[n];
      ++n;
    }
    m_choice[n] = 0;
    return m_choice;
  }

 private:
  // Passed to the callback unchanged as its language argument; nothing in this class interprets
  // it.
  int m_language;
  // Handed on to the callback as a DWORD and otherwise unused here.
  int m_passThrough;
  CWnd* m_context;
  PropGridTextLookupFn m_lookup;
  // Answer of the latest Ask, overwritten by the next one, including those made through Caption
  // and Choice.
  TCHAR m_text[kPropGridCaptionChars];
  // Result of the latest Choice. The pointer returned for one constraint shows the text of the
  // next one after another call.
  TCHAR m_choice[kPropGridConstraintChars];
};

// One constraint group of an enum or option builder.
struct Group {
  // Becomes the data of the constraint, so it is the number the item's bound byte is matched
  // against.
  BYTE value;
  // Doubles as the marker of a used slot: a null or empty key means the group is left out, even if
  // it has an English text.
  const TCHAR* key;
  const TCHAR* english;
  const TCHAR* korean;
};

// Tells used slots from unused ones, so callers with fewer than nine choices can pass empty keys
// for the rest.
bool HasKey(const Group& g) { return g.key && *g.key; }

// Appends the used groups in array order and does not clear the list first. A caller that
// refreshes an existing item has to empty the list itself, or the choices would appear twice.
void AddGroups(CXTPPropertyGridItem* item, Titles& titles, const Group* groups, int count) {
  CXTPPropertyGridItemConstraints* list = item->GetConstraints();
  for (int i = 0; i < count; ++i) {
    const Group& g = groups[i];
    // Gaps are allowed: with keys in slots 1 and 3 and none in slot 2, the list gets two
    // constraints, in that order.
    if (!HasKey(g)) continue;
    list->AddConstraint(titles.Choice(g.key, g.english, g.korean), g.value, -1);
  }
}

// The mapped item of `id` when it is of class Item (found), else a new one
// from `create(caption)` (which adds it to the grid, or gives null when it
// cannot) entered in the map with its id (created).
template <class Item, class Create>
Item* FindOrCreate(PropGridItemMap* map, DWORD id, const CString& caption, bool& created, Create create) {
  // Set before any return, so the caller's uninitialised flag has a value on each path.
  created = false;
  // One search serves both purposes: it finds the id, or else the place where it belongs. With ids
  // 1 and 5 in the map, asking for 3 gives the entry of 5, so mapped is false and the new entry is
  // inserted just before it.
  auto it = map->lower_bound(id);
  const bool mapped = it != map->end() && it->first == id;
  if (mapped && it->second) {
    // An id given earlier to an item of another class is the caller's slip: that item is not cast.
    Item* item = dynamic_cast<Item*>(it->second);
    // The map entry keeps the other item, and the builder returns null without changing it.
    if (!item) return nullptr;
    // A found item only gets new texts here. It stays under its present parent and keeps the
    // variable it was bound to, because create, which holds both, is not called. For the same
    // reason a refresh also works with a null parent.
    item->SetCaption(caption);
    item->SetDescription(caption);
    return item;
  }
  // Reached when the id is unknown or mapped to null, so an entry whose pointer was reset to null
  // gets a fresh item.
  Item* item = create(caption);
  // Nothing is entered in the map on failure, so a later call with the same id and a valid parent
  // can still create the item.
  if (!item) return nullptr;
  item->SetID(id);
  // An existing key has to be overwritten in place, since emplace_hint leaves an entry that is
  // already there unchanged.
  if (mapped)
    it->second = item;  // the id was mapped to null
  else
    map->emplace_hint(it, id, item);
  // Lets the adjust step tell one-time setup, such as a spin button, from settings that are
  // applied again on each call.
  created = true;
  return item;
}

// `create` for items under a parent: nothing without one.
template <class Item, class Make>
auto UnderParent(CXTPPropertyGridItem* parent, Make make) {
  // The return type is spelled out because the two returns, nullptr and Item*, would otherwise
  // deduce different types. Capturing by value keeps the lambda valid after this function has
  // returned.
  return [parent, make](const CString& caption) -> Item* {
    // Tested before make runs, so no item is allocated that would have no owner.
    if (!parent) return nullptr;
    Item* item = make(caption);
    // The item is in the tree before FindOrCreate gives it its id and before adjust adds
    // constraints or styles to it.
    parent->AddChildItem(item);
    return item;
  };
}

// Applies the two flags on each call, to found items as well, so a refresh overwrites a hidden or
// read-only state that was set in between. A null item passes through as null.
template <class Item>
Item* Finish(Item* item, int readOnly, int hidden) {
  if (!item) return nullptr;
  item->SetHidden(hidden);
  item->SetReadOnly(readOnly);
  return item;
}

// Gives the starting value of a new item: a copy of the bound variable, or a value-initialised T
// without one, which is 0 for numbers and an empty text for CString.
template <class T>
T ValueOf(const T* bound) {
  return bound ? *bound : T{};
}

// Shared by the find-or-create builder and the plain adder of multi-line texts, so that both kinds
// of item edit alike.
constexpr DWORD kMultiLineEditStyle = 0x1044;  // ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN

// Adds first and describes afterwards, on the item that AddChildItem returns. A null description
// leaves the item's own one alone, while an empty string is set as given.
CXTPPropertyGridItem* AddChild(CXTPPropertyGridItem* parent, CXTPPropertyGridItem* item, LPCTSTR description) {
  CXTPPropertyGridItem* added = parent->AddChildItem(item);
  if (added && description) added->SetDescription(description);
  return added;
}

// A new Item(caption or "", args...) added under `parent` by AddChild; null without a parent.
template <class Item, class... Args>
CXTPPropertyGridItem* AddNew(CXTPPropertyGridItem* parent, LPCTSTR description, LPCTSTR caption, Args&&... args) {
  // Checked before the new expression, so nothing is allocated when there is no parent to take the
  // item.
  if (!parent) return nullptr;
  // The arguments reach the constructor in the order given, so each adder must list them as its
  // item class expects. Only the caption is guarded against null here.
  return AddChild(parent, new Item(caption ? caption : u"", std::forward<Args>(args)...), description);
}

// The common tail of the find-or-create builders.
struct Tail {
  // The builders fill this struct by position, as {language, passThrough, context, lookup,
  // readOnly, hidden}. Four of the fields are int, so changing the order here would still compile
  // and would silently swap their values.
  int language;
  int passThrough;
  CWnd* context;
  PropGridTextLookupFn lookup;
  int readOnly;
  int hidden;
};

// Default for builders with nothing to finish. The templated call operator lets one type serve
// items of any class.
struct NoAdjust {
  template <class Item>
  void operator()(Item*, bool, Titles&) const {}
};

// A builder with a parent: null without a map or English text, else the found
// or new item, which `adjust(item, created, titles)` finishes before
// (read-only, hidden) are applied.
template <class Item, class Make, class Adjust = NoAdjust>
Item* Build(PropGridItemMap* map, CXTPPropertyGridItem* parent, DWORD id, const TCHAR* key, const TCHAR* english,
            const TCHAR* korean, const Tail& tail, Make make, Adjust adjust = {}) {
  // The English text is required even when a lookup could supply the caption, and an id already in
  // the map is not touched when it is missing.
  if (!english || !map) return nullptr;
  // One object serves the whole call, so adjust looks up the constraint captions with the same
  // language, context and callback as the item's caption.
  Titles titles(tail.language, tail.passThrough, tail.context, tail.lookup);
  bool created;
  // The caption is looked up on each call, also for an item that exists already. Calling the
  // builders again with another language is therefore how a filled grid is retitled.
  Item* item =
      FindOrCreate<Item>(map, id, titles.Caption(key, english, korean), created, UnderParent<Item>(parent, make));
  // Skipped for null, so the adjust functions can use the item without a test of their own.
  if (item) adjust(item, created, titles);
  return Finish(item, tail.readOnly, tail.hidden);
}

// `make` for the items built as Item(caption, *bound or zero, bound).
template <class Item, class T>
auto Bound(T* bound) {
  // The bound variable is read when make runs, which happens only for a new item. A refresh
  // through Build does not read it again here.
  return [bound](const CString& caption) { return new Item(caption, ValueOf(bound), bound); };
}

// A constraint caption cut to the constraint buffer.
CString CutChoice(const CString& text) { return text.Left(kPropGridConstraintChars - 1); }

}  // namespace

// ---- find-or-create ----------------------------------------------------------------------------

CXTPPropertyGridItemCategory* GfxPropertyGridAddCategory(PropGridItemMap* map, CXTPPropertyGrid* grid,
                                                         CXTPPropertyGridItem* parent, DWORD id, const TCHAR* key,
                                                         const TCHAR* english, const TCHAR* korean, int language,
                                                         int passThrough, CWnd* context, PropGridTextLookupFn lookup,
                                                         int readOnly, int hidden) {
  // The grid is required even when the category goes under a parent or is already in the map.
  if (!english || !map || !grid) return nullptr;
  Titles titles(language, passThrough, context, lookup);
  bool created;
  // Uses FindOrCreate directly instead of Build because a missing parent is valid here: it means a
  // top-level category, where Build would create nothing.
  auto* item = FindOrCreate<CXTPPropertyGridItemCategory>(
      map, id, titles.Caption(key, english, korean), created, [&](const CString& caption) {
        auto* category = new CXTPPropertyGridItemCategory(caption);
        // With a parent the category becomes nested; without one it is added to the grid itself
        // under the same caption. A later call that finds the id does not move it between the two.
        if (parent)
          parent->AddChildItem(category);
        else
          grid->AddCategory(caption, category);
        return category;
      });
  return Finish(item, readOnly, hidden);
}

// The bound variable is an int, unlike in XTPGRID_ADD_BOOL_ITEM, which works on a byte. A null
// pointer gives an item that starts from 0.
CXTPPropertyGridItemBool* GfxPropertyGridAddItemBool(PropGridItemMap* map, CXTPPropertyGridItem* parent, DWORD id,
                                                     int* bound, const TCHAR* key, const TCHAR* english,
                                                     const TCHAR* korean, int language, int passThrough,
                                                     CWnd* context, PropGridTextLookupFn lookup, int readOnly,
                                                     int hidden) {
  return Build<CXTPPropertyGridItemBool>(map, parent, id, key, english, korean,
                                         {language, passThrough, context, lookup, readOnly, hidden},
                                         Bound<CXTPPropertyGridItemBool>(bound));
}

CXTPPropertyGridItemDate* GfxPropertyGridAddItemDate(PropGridItemMap* map, CXTPPropertyGridItem* parent, DWORD id,
                                                     COleDateTime* bound, const TCHAR* key, const TCHAR* english,
                                                     const TCHAR* korean, int language, const TCHAR* dateFormat,
                                                     int passThrough, CWnd* context, PropGridTextLookupFn lookup,
                                                     int readOnly, int hidden) {
  return Build<CXTPPropertyGridItemDate>(
      map, parent, id, key, english, korean, {language, passThrough, context, lookup, readOnly, hidden},
      Bound<CXTPPropertyGridItemDate>(bound),
      [dateFormat](CXTPPropertyGridItemDate* item, bool, Titles&) {
        // Applied on each call, so a refresh with a null format puts an existing item back to
        // year-month-day.
        item->SetDateFormat(dateFormat ? dateFormat : u"%Y-%m-%d");
      });
}

// Needs no adjust step, so apart from the item class and the type of the bound variable it behaves
// like the int and long builders.
CXTPPropertyGridItemNumberDWord* GfxPropertyGridAddItemDword(PropGridItemMap* map, CXTPPropertyGridItem* parent,
                                                             DWORD id, DWORD* bound, const TCHAR* key,
                                                             const TCHAR* english, const TCHAR* korean, int language,
                                                             int passThrough, CWnd* context,
                                                             PropGridTextLookupFn lookup, int readOnly, int hidden) {
  return Build<CXTPPropertyGridItemNumberDWord>(map, parent, id, key, english, korean,
                                                {language, passThrough, context, lookup, readOnly, hidden},
                                                Bound<CXTPPropertyGridItemNumberDWord>(bound));
}

CXTPPropertyGridItemNumberInt* GfxPropertyGridAddItemNumInt(PropGridItemMap* map, CXTPPropertyGridItem* parent,
                                                            DWORD id, int* bound, const TCHAR* key,
                                                            const TCHAR* english, const TCHAR* korean, int language,
                                                            int passThrough, CWnd* context,
                                                            PropGridTextLookupFn lookup, int readOnly, int hidden) {
  return Build<CXTPPropertyGridItemNumberInt>(map, parent, id, key, english, korean,
                                              {language, passThrough, context, lookup, readOnly, hidden},
                                              Bound<CXTPPropertyGridItemNumberInt>(bound));
}

CXTPPropertyGridItemNumber* GfxPropertyGridAddItemNumLong(PropGridItemMap* map, CXTPPropertyGridItem* parent,
                                                          DWORD id, long* bound, const TCHAR* key,
                                                          const TCHAR* english, const TCHAR* korean, int language,
                                                          int passThrough, CWnd* context, PropGridTextLookupFn lookup,
                                                          int readOnly, int hidden) {
  return Build<CXTPPropertyGridItemNumber>(map, parent, id, key, english, korean,
                                           {language, passThrough, context, lookup, readOnly, hidden},
                                           Bound<CXTPPropertyGridItemNumber>(bound));
}

CXTPPropertyGridItemNumberByte* GfxPropertyGridAddItemNumByteCount(PropGridItemMap* map, CXTPPropertyGridItem* parent,
                                                                   DWORD id, BYTE* bound, int minimum, int maximum,
                                                                   const TCHAR* key, const TCHAR* english,
                                                                   const TCHAR* korean, int language, int passThrough,
                                                                   CWnd* context, PropGridTextLookupFn lookup,
                                                                   int readOnly, int hidden) {
  return Build<CXTPPropertyGridItemNumberByte>(
      map, parent, id, key, english, korean, {language, passThrough, context, lookup, readOnly, hidden},
      Bound<CXTPPropertyGridItemNumberByte>(bound),
      [minimum, maximum](CXTPPropertyGridItemNumberByte* item, bool created, Titles&) {
        // Done once per item, because a refresh would otherwise ask for another button each time.
        // Different limits in a later call therefore have no effect on an existing item.
        if (created) item->AddSpinButton(minimum, maximum);
      });
}

CXTPPropertyGridItemDouble* GfxPropertyGridAddItemNumDouble(PropGridItemMap* map, CXTPPropertyGridItem* parent,
                                                            DWORD id, double* bound, const TCHAR* key,
                                                            const TCHAR* english, const TCHAR* korean, int language,
                                                            const TCHAR* format, int passThrough, CWnd* context,
                                                            PropGridTextLookupFn lookup, int readOnly, int hidden) {
  // Bound cannot be used here, since this constructor takes the format between the value and the
  // pointer. The format is used at creation only; a refresh does not change it.
  return Build<CXTPPropertyGridItemDouble>(
      map, parent, id, key, english, korean, {language, passThrough, context, lookup, readOnly, hidden},
      [bound, format](const CString& caption) {
        return new CXTPPropertyGridItemDouble(caption, ValueOf(bound), format, bound);
      });
}

CXTPPropertyGridItem* GfxPropertyGridAddItemText(PropGridItemMap* map, CXTPPropertyGridItem* parent, DWORD id,
                                                 CString* bound, const TCHAR* key, const TCHAR* english,
                                                 const TCHAR* korean, int language, int passThrough, CWnd* context,
                                                 PropGridTextLookupFn lookup, int readOnly, int hidden) {
  // The item class is the plain base type that the map's pointers convert to, so the class test in
  // FindOrCreate accepts whatever non-null item is stored under the id.
  return Build<CXTPPropertyGridItem>(
      map, parent, id, key, english, korean, {language, passThrough, context, lookup, readOnly, hidden},
      [bound](const CString& caption) {
        // The local copy keeps the text alive while the constructor reads it through a raw
        // pointer, and supplies an empty text when nothing is bound.
        const CString value = ValueOf(bound);
        return new CXTPPropertyGridItem(caption.GetString(), value.GetString(), bound);
      });
}

CXTPPropertyGridItemMultilineString* GfxPropertyGridAddItemMultilineText(
    PropGridItemMap* map, CXTPPropertyGridItem* parent, DWORD id, CString* bound, const TCHAR* key,
    const TCHAR* english, const TCHAR* korean, int lines, int language, int passThrough, CWnd* context,
    PropGridTextLookupFn lookup, int readOnly, int hidden) {
  return Build<CXTPPropertyGridItemMultilineString>(
      map, parent, id, key, english, korean, {language, passThrough, context, lookup, readOnly, hidden},
      [bound](const CString& caption) {
        // Held in a local for the same reason as in the single-line builder: the constructor gets
        // a pointer into it.
        const CString value = ValueOf(bound);
        return new CXTPPropertyGridItemMultilineString(caption.GetString(), value.GetString(), bound);
      },
      [lines](CXTPPropertyGridItemMultilineString* item, bool, Titles&) {
        // Both settings are repeated on each call, so a refresh with another line count changes an
        // existing item too.
        item->SetEditStyle(kMultiLineEditStyle);
        item->SetMultiLinesCount(lines);
      });
}

// Takes nine choices, of which those without a key are left out. The list is rebuilt on each call,
// so its captions follow the language, and the current value is kept by number rather than by
// text.
CXTPPropertyGridItemEnumByte* GfxPropertyGridAddItemEnumByte8(
    PropGridItemMap* map, CXTPPropertyGridItem* parent, DWORD id, BYTE* bound, const TCHAR* key,
    const TCHAR* english, const TCHAR* korean, int language,  //
    BYTE v1, const TCHAR* key1, const TCHAR* english1, const TCHAR* korean1,  //
    BYTE v2, const TCHAR* key2, const TCHAR* english2, const TCHAR* korean2,  //
    BYTE v3, const TCHAR* key3, const TCHAR* english3, const TCHAR* korean3,  //
    BYTE v4, const TCHAR* key4, const TCHAR* english4, const TCHAR* korean4,  //
    BYTE v5, const TCHAR* key5, const TCHAR* english5, const TCHAR* korean5,  //
    BYTE v6, const TCHAR* key6, const TCHAR* english6, const TCHAR* korean6,  //
    BYTE v7, const TCHAR* key7, const TCHAR* english7, const TCHAR* korean7,  //
    BYTE v8, const TCHAR* key8, const TCHAR* english8, const TCHAR* korean8,  //
    BYTE v9, const TCHAR* key9, const TCHAR* english9, const TCHAR* korean9,  //
    int passThrough, CWnd* context, PropGridTextLookupFn lookup, int readOnly, int hidden) {
  // The array lives in this function's frame. Build runs the adjust function before it returns, so
  // capturing the array by reference is enough.
  const Group groups[] = {{v1, key1, english1, korean1}, {v2, key2, english2, korean2}, {v3, key3, english3, korean3},
                          {v4, key4, english4, korean4}, {v5, key5, english5, korean5}, {v6, key6, english6, korean6},
                          {v7, key7, english7, korean7}, {v8, key8, english8, korean8}, {v9, key9, english9, korean9}};
  return Build<CXTPPropertyGridItemEnumByte>(
      map, parent, id, key, english, korean, {language, passThrough, context, lookup, readOnly, hidden},
      Bound<CXTPPropertyGridItemEnumByte>(bound), [&groups](CXTPPropertyGridItemEnumByte* item, bool, Titles& titles) {
        // The value shown again in the new captions (the default text with it when it was the default).
        const bool wasDefault = item->GetValue() == item->GetDefaultValue();
        // The comparison with the default has to be made before this point, as the steps below
        // change the text of the value. Emptying the list also keeps a refresh from adding the
        // choices a second time.
        item->GetConstraints()->RemoveAll();
        AddGroups(item, titles, groups, 9);
        // Setting the same number again makes the item take its text from the new list. It has to
        // follow AddGroups, when the captions are there to be found.
        item->SetEnum(item->GetEnum());
        // Without this, an untouched item would differ from its default merely because its caption
        // was translated. A value that was already different keeps the old default.
        if (wasDefault) item->SetDefaultValue(item->GetValue());
      });
}

namespace {

// The option builders' shared body: `count` groups, added to a new item
// only, or to every item when `rebuild`.
CXTPPropertyGridItemOptionByte* BuildOption(PropGridItemMap* map, CXTPPropertyGridItem* parent, DWORD id, BYTE* bound,
                                            const TCHAR* key, const TCHAR* english, const TCHAR* korean,
                                            const Group* groups, int count, bool rebuild, int checkBoxStyle,
                                            const Tail& tail) {
  // The lambda copies the groups pointer, not the groups. That holds because the callers' arrays
  // outlive this call and Build does not keep the lambda.
  return Build<CXTPPropertyGridItemOptionByte>(
      map, parent, id, key, english, korean, tail, Bound<CXTPPropertyGridItemOptionByte>(bound),
      [=](CXTPPropertyGridItemOptionByte* item, bool created, Titles& titles) {
        // For a new item this clears the list before its first filling; for a found one it drops
        // the captions of the previous call.
        if (rebuild) item->GetConstraints()->RemoveAll();
        // Without rebuild, a found item keeps the constraints it was created with, and only its
        // own caption and description are renewed.
        if (created || rebuild) {
          // A lone option without a key takes its text from the item. With the caption "Enabled"
          // and v1 = 1 the list gets one constraint "Enabled" with data 1, cut to the same length
          // as the looked-up ones. AddGroups would have skipped this group.
          if (count == 1 && !HasKey(groups[0]))
            item->GetConstraints()->AddConstraint(CutChoice(item->GetCaption()), groups[0].value, -1);
          else
            AddGroups(item, titles, groups, count);
        }
        // Set on each call, so the style can be changed by a refresh even where the constraints
        // are kept.
        item->SetCheckBoxStyle(checkBoxStyle);
      });
}

}  // namespace

// One option, added when the item is created. If key1 is empty the option repeats the item's
// caption, which suits a single check box.
CXTPPropertyGridItemOptionByte* GfxPropertyGridAddItemOptionByte(
    PropGridItemMap* map, CXTPPropertyGridItem* parent, DWORD id, BYTE* bound, const TCHAR* key,
    const TCHAR* english, const TCHAR* korean, int language,  //
    BYTE v1, const TCHAR* key1, const TCHAR* english1, const TCHAR* korean1,  //
    int checkBoxStyle, int passThrough, CWnd* context, PropGridTextLookupFn lookup, int readOnly, int hidden) {
  const Group groups[] = {{v1, key1, english1, korean1}};
  return BuildOption(map, parent, id, bound, key, english, korean, groups, 1, false, checkBoxStyle,
                     {language, passThrough, context, lookup, readOnly, hidden});
}

// With two groups the caption fallback does not apply: a group without a key is simply left out,
// and with both keys empty the item has no constraints.
CXTPPropertyGridItemOptionByte* GfxPropertyGridAddItemOptionByte2(
    PropGridItemMap* map, CXTPPropertyGridItem* parent, DWORD id, BYTE* bound, const TCHAR* key,
    const TCHAR* english, const TCHAR* korean, int language,  //
    BYTE v1, const TCHAR* key1, const TCHAR* english1, const TCHAR* korean1,  //
    BYTE v2, const TCHAR* key2, const TCHAR* english2, const TCHAR* korean2,  //
    int checkBoxStyle, int passThrough, CWnd* context, PropGridTextLookupFn lookup, int readOnly, int hidden) {
  const Group groups[] = {{v1, key1, english1, korean1}, {v2, key2, english2, korean2}};
  return BuildOption(map, parent, id, bound, key, english, korean, groups, 2, false, checkBoxStyle,
                     {language, passThrough, context, lookup, readOnly, hidden});
}

// Takes nine groups and, unlike the one- and two-option builders, passes rebuild as true, so a
// repeated call replaces the constraint captions as well.
CXTPPropertyGridItemOptionByte* GfxPropertyGridAddItemOptionByte8(
    PropGridItemMap* map, CXTPPropertyGridItem* parent, DWORD id, BYTE* bound, const TCHAR* key,
    const TCHAR* english, const TCHAR* korean, int language,  //
    BYTE v1, const TCHAR* key1, const TCHAR* english1, const TCHAR* korean1,  //
    BYTE v2, const TCHAR* key2, const TCHAR* english2, const TCHAR* korean2,  //
    BYTE v3, const TCHAR* key3, const TCHAR* english3, const TCHAR* korean3,  //
    BYTE v4, const TCHAR* key4, const TCHAR* english4, const TCHAR* korean4,  //
    BYTE v5, const TCHAR* key5, const TCHAR* english5, const TCHAR* korean5,  //
    BYTE v6, const TCHAR* key6, const TCHAR* english6, const TCHAR* korean6,  //
    BYTE v7, const TCHAR* key7, const TCHAR* english7, const TCHAR* korean7,  //
    BYTE v8, const TCHAR* key8, const TCHAR* english8, const TCHAR* korean8,  //
    BYTE v9, const TCHAR* key9, const TCHAR* english9, const TCHAR* korean9,  //
    int checkBoxStyle, int passThrough, CWnd* context, PropGridTextLookupFn lookup, int readOnly, int hidden) {
  const Group groups[] = {{v1, key1, english1, korean1}, {v2, key2, english2, korean2}, {v3, key3, english3, korean3},
                          {v4, key4, english4, korean4}, {v5, key5, english5, korean5}, {v6, key6, english6, korean6},
                          {v7, key7, english7, korean7}, {v8, key8, english8, korean8}, {v9, key9, english9, korean9}};
  return BuildOption(map, parent, id, bound, key, english, korean, groups, 9, true, checkBoxStyle,
                     {language, passThrough, context, lookup, readOnly, hidden});
}

// ---- titles and time lists ---------------------------------------------------------------------

CXTPPropertyGridItem* GfxPropertyGridSetItemTitle(PropGridItemMap* map, DWORD id, const TCHAR* key,
                                                  const TCHAR* english, const TCHAR* korean, int language,
                                                  int passThrough, CWnd* context, PropGridTextLookupFn lookup,
                                                  int readOnly, int hidden) {
  // Unlike the builders above, this function creates nothing: an id that is unknown or mapped to
  // null gives null.
  if (!map) return nullptr;
  // "@Name" marks a text shown without its at sign.
  const TCHAR* fallback = english ? english : u"";
  // Only the English fallback loses the sign, and only one of them: "@Name" is shown as "Name".
  // The callback still receives the text with its sign, and its answer is shown unchanged.
  if (*fallback == u'@') ++fallback;
  // The caption is worked out before the id is searched, so the callback is asked even when no
  // item turns out to be mapped.
  Titles titles(language, passThrough, context, lookup);
  const TCHAR* looked = titles.Ask(key, english, korean);
  // Copies the text, so the same caption can be set twice below without depending on the lookup
  // buffer.
  const CString caption(*looked ? looked : fallback);
  auto it = map->find(id);
  if (it == map->end() || !it->second) return nullptr;
  CXTPPropertyGridItem* item = it->second;
  item->SetHidden(hidden);
  item->SetReadOnly(readOnly);
  item->SetCaption(caption);
  item->SetDescription(caption);
  return item;
}

// Changes only what is asked for: -1 leaves a flag as it is, and a null or empty text leaves the
// caption or description as it is. No lookup takes place, so the texts are shown as given.
void GfxPropertyGridItemSetTitle2(PropGridItemMap* map, int id, const TCHAR* caption, const TCHAR* description,
                                  int readOnly, int hidden) {
  if (!map) return;
  // The map is keyed by DWORD, so a negative id is searched as its unsigned counterpart; -1
  // becomes 0xFFFFFFFF.
  auto it = map->find(static_cast<DWORD>(id));
  if (it == map->end() || !it->second) return;
  CXTPPropertyGridItem* item = it->second;
  if (hidden != -1) item->SetHidden(hidden);
  if (readOnly != -1) item->SetReadOnly(readOnly);
  if (caption && *caption) item->SetCaption(caption);
  if (description && *description) item->SetDescription(description);
}

// Fills the list with times of day and returns how many were added. For hours 8 to 9, lastMinute
// 59, step 10 and expand set, it adds 08:00 and 08:30, then 09:00, 09:01 to 09:04, and 09:10 to
// 09:50 in tens, and returns 12.
int GfxPropertyGridSetTimeLimits(CXTPPropertyGridItemConstraints* list, const TCHAR* firstText, int firstHour,
                                 int lastHour, int lastMinute, int minuteStep, int expand) {
  if (!list) return 0;
  list->RemoveAll();
  // The leading entry has data 0 and is not part of the returned count, so the list holds one
  // entry more than the result says.
  list->AddConstraint(firstText ? firstText : u"", 0, -1);
  // A step of zero or less would never let the minute loop reach its end, so it is raised to 1.
  const int step = std::max(1, minuteStep);
  int added = 0;
  auto add = [&](int hour, int minute) {
    CString text;
    text.Format(u"%02d:%02d", hour, minute);
    // The data is the time written as a decimal number: 09:05 gives 905 and 15:30 gives 1530. It
    // is not a count of minutes, so differences between two entries are not durations.
    list->AddConstraint(text, static_cast<DWORD_PTR>(hour * 100 + minute), -1);
    ++added;
  };
  // Both ends are included. If firstHour is greater than lastHour, the list keeps just its leading
  // entry and the result is 0.
  for (int hour = firstHour; hour <= lastHour; ++hour) {
    // The limit applies to each hour, not just to the last one: a lastMinute of 30 drops the
    // second half of every hour, and a negative one gives no times at all.
    for (int minute = 0; minute <= lastMinute; minute += step) {
      // The full hour of 9 is taken out first, because the extra minutes have to follow it
      // directly to keep the list in time order.
      if (hour == 9 && minute == 0) {
        add(9, 0);
        if (expand)
          for (int m = 1; m <= 4; ++m) add(9, m);  // the opening minutes one by one
      } else if (hour == 9 || hour == 15) {
        // Hours 9 and 15 get an entry at each step, the finer division of the list.
        add(hour, minute);
      } else if (minute == 0 || minute == 30) {
        // Other hours get the full and the half hour, and the half only if the step lands on it: a
        // step of 20 visits 0, 20 and 40 and so adds just the full hour.
        add(hour, minute);
      }
    }
  }
  return added;
}

// ---- float item --------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CMyPropertyGridItemFloat, CXTPPropertyGridItemDouble)

CMyPropertyGridItemFloat::CMyPropertyGridItemFloat(LPCTSTR caption, float value, float* bound, LPCTSTR format)
    : CXTPPropertyGridItemDouble(caption, static_cast<double>(value), format, nullptr), m_pBindFloat(bound) {
  // The base class is given no pointer, as it binds to double, so this class keeps the float in
  // step itself. At construction the value argument wins and overwrites whatever the variable
  // held.
  if (m_pBindFloat) *m_pBindFloat = value;
}

// The base keeps the value in double precision while the variable gets it rounded to float, so the
// two can differ by that rounding.
void CMyPropertyGridItemFloat::SetDouble(double value) {
  CXTPPropertyGridItemDouble::SetDouble(value);
  if (m_pBindFloat) *m_pBindFloat = static_cast<float>(value);
}

// Works in the opposite direction to SetDouble: if the program has changed the variable meanwhile,
// the item takes over its value.
void CMyPropertyGridItemFloat::OnBeforeInsert() {
  // The stored value is narrowed before the comparison. An item holding 0.1 as a double would
  // otherwise differ from its own 0.1f and be set again each time, losing the finer value.
  if (m_pBindFloat && *m_pBindFloat != static_cast<float>(m_fValue)) SetDouble(static_cast<double>(*m_pBindFloat));
}

// The newly bound variable receives the item's value, not the other way round, so its earlier
// content is lost. Null ends the binding and leaves the former variable as it was.
void CMyPropertyGridItemFloat::BindToFloat(float* bound) {
  m_pBindFloat = bound;
  if (bound) *bound = static_cast<float>(m_fValue);
}

// ---- child adders ------------------------------------------------------------------------------

CXTPPropertyGridItem* XTPGRID_ADD_BOOL_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption, BYTE value, BYTE* bound,
                                            LPCTSTR description, LPCTSTR trueCaption, LPCTSTR falseCaption) {
  // The adders from here on keep no map and look nothing up: each successful call creates another
  // item, and its texts are shown as passed.
  if (!parent) return nullptr;
  auto* item = new CXTPPropertyGridItemBoolByte(caption ? caption : u"", value, bound,
                                                trueCaption ? trueCaption : u"True",
                                                falseCaption ? falseCaption : u"False");
  // An empty description counts as missing here and is replaced by the caption. With both missing,
  // null is passed on and AddChild sets no description.
  LPCTSTR shown = (description && *description) ? description : (caption && *caption) ? caption : nullptr;
  return AddChild(parent, item, shown);
}

// No choices are added here; the caller fills the constraints through the returned item.
CXTPPropertyGridItem* XTPGRID_ADD_BYTE_COMBO(CXTPPropertyGridItem* parent, LPCTSTR caption, BYTE value, BYTE* bound,
                                             LPCTSTR description) {
  return AddNew<CXTPPropertyGridItemEnumByte>(parent, description, caption, value, bound);
}

CXTPPropertyGridItem* XTPGRID_ADD_BYTE_HEX_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption, BYTE value, BYTE* bound,
                                                LPCTSTR description) {
  return AddNew<CXTPPropertyGridItemHexByte>(parent, description, caption, value, bound);
}

CXTPPropertyGridItem* XTPGRID_ADD_BYTE_NUM_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption, BYTE value, BYTE* bound,
                                                LPCTSTR description) {
  return AddNew<CXTPPropertyGridItemNumberByte>(parent, description, caption, value, bound);
}

// The value and the variable are a WORD, so the item class is a different one from the byte
// version, though the call looks the same.
CXTPPropertyGridItem* XTPGRID_ADD_WORD_HEX_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption, WORD value, WORD* bound,
                                                LPCTSTR description) {
  return AddNew<CXTPPropertyGridItemHexWord>(parent, description, caption, value, bound);
}

CXTPPropertyGridItem* XTPGRID_ADD_INT_NUM_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption, int value, int* bound,
                                               LPCTSTR description) {
  return AddNew<CXTPPropertyGridItemNumberInt>(parent, description, caption, value, bound);
}

CXTPPropertyGridItem* XTPGRID_ADD_DWORD_NUM_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption, DWORD value,
                                                 DWORD* bound, LPCTSTR description) {
  return AddNew<CXTPPropertyGridItemNumberDWord>(parent, description, caption, value, bound);
}

// As with the byte combo, the list of choices is left to the caller.
CXTPPropertyGridItem* XTPGRID_ADD_DWORD_COMBO(CXTPPropertyGridItem* parent, LPCTSTR caption, DWORD value,
                                              DWORD* bound, LPCTSTR description) {
  return AddNew<CXTPPropertyGridItemEnumDWord>(parent, description, caption, value, bound);
}

// The last two parameters are accepted and ignored. The choices themselves are again left to the
// caller.
CXTPPropertyGridItem* XTPGRID_ADD_ENUM_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption, int value, int* bound,
                                            LPCTSTR description, int /*unused1*/, int /*unused2*/) {
  if (!parent) return nullptr;
  auto* item = new CXTPPropertyGridItemEnum(caption ? caption : u"", value, bound);
  // Both settings restrict the user to picking from the constraints instead of typing a value.
  // They are made before the item enters the grid.
  item->SetConstraintEdit(FALSE);
  item->SetEditLimitedToConstraints(TRUE);
  return AddChild(parent, item, description);
}

// The format stands before the bound pointer because AddNew forwards the arguments by position to
// a constructor with that order.
CXTPPropertyGridItem* XTPGRID_ADD_DOUBLE_NUM_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption, double value,
                                                  LPCTSTR format, double* bound, LPCTSTR description) {
  return AddNew<CXTPPropertyGridItemDouble>(parent, description, caption, value, format, bound);
}

// No format is passed, so the default of the item's constructor applies. That constructor also
// writes value into the bound float straight away.
CXTPPropertyGridItem* XTPGRID_ADD_FLOAT_NUM_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption, float value,
                                                 float* bound, LPCTSTR description) {
  return AddNew<CMyPropertyGridItemFloat>(parent, description, caption, value, bound);
}

CXTPPropertyGridItem* XTPGRID_ADD_COLOR_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption, COLORREF value,
                                             COLORREF* bound, LPCTSTR description) {
  return AddNew<CXTPPropertyGridItemColor>(parent, description, caption, value, bound);
}

// The font is forwarded as a reference to the caller's own structure, so no copy is made on the
// way to the item's constructor.
CXTPPropertyGridItem* XTPGRID_ADD_FONT_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption, LOGFONTW& font,
                                            LPCTSTR description) {
  return AddNew<CXTPPropertyGridItemFont>(parent, description, caption, font);
}

// A null caption becomes an empty text, but value is forwarded as given, unlike in the file and
// folder adders.
CXTPPropertyGridItem* XTPGRID_ADD_CSTRING_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption, LPCTSTR value,
                                               CString* bound, LPCTSTR description) {
  return AddNew<CXTPPropertyGridItem>(parent, description, caption, value, bound);
}

CXTPPropertyGridItem* XTPGRID_ADD_PASSWORD_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption, LPCTSTR value,
                                                CString* bound, LPCTSTR description, TCHAR mask) {
  if (!parent) return nullptr;
  auto* item = new CXTPPropertyGridItem(caption ? caption : u"", value, bound);
  // A zero mask means the asterisk. The mask is set before the item is added, so it is in place
  // when the item enters the grid.
  item->SetPasswordMask(mask ? mask : u'*');
  return AddChild(parent, item, description);
}

CXTPPropertyGridItem* XTPGRID_ADD_MULTILINE_TEXT_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption, LPCTSTR value,
                                                      CString* bound, LPCTSTR description, int lines) {
  // The test is made here since the item is created without AddNew, whose own test would come too
  // late for the two settings below.
  if (!parent) return nullptr;
  auto* item = new CXTPPropertyGridItemMultilineString(caption ? caption : u"", value, bound);
  item->SetEditStyle(kMultiLineEditStyle);
  item->SetMultiLinesCount(lines);
  return AddChild(parent, item, description);
}

// Here a null value is turned into an empty text before it reaches the item class, and the same
// holds for the folder adder.
CXTPPropertyGridItem* XTPGRID_ADD_FILE_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption, LPCTSTR value,
                                            CString* bound, LPCTSTR description) {
  return AddNew<CCustomItemFileBox>(parent, description, caption, value ? value : u"", bound);
}

CXTPPropertyGridItem* XTPGRID_ADD_FOLDER_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption, LPCTSTR value,
                                              CString* bound, LPCTSTR description) {
  return AddNew<CCustomItemFolderBox>(parent, description, caption, value ? value : u"", bound);
}

// The starting value is cut to its low 32 bits, so 0x10A000001 becomes 0x0A000001, while the bound
// variable stays a 64-bit one and is passed on uncut.
CXTPPropertyGridItem* XTPGRID_ADD_IPADDRESS_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption, UINT64 value,
                                                 UINT64* bound, LPCTSTR description) {
  return AddNew<CCustomItemIPAddress>(parent, description, caption, static_cast<DWORD>(value & 0xFFFFFFFFu), bound);
}

// The captions of the two parts follow the bound pointer and are forwarded as they are, without a
// substitute for null.
CXTPPropertyGridItem* XTPGRID_ADD_SIZE_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption, SIZE value, SIZE* bound,
                                            LPCTSTR description, LPCTSTR widthCaption, LPCTSTR heightCaption) {
  return AddNew<CXTPPropertyGridItemSize2>(parent, description, caption, value, bound, widthCaption, heightCaption);
}

// The structure arrives by value, so the caller's argument may be a temporary; the variable behind
// bound is passed on by address.
CXTPPropertyGridItem* XTPGRID_ADD_BOX_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption, Box_s value, Box_s* bound,
                                           LPCTSTR description) {
  return AddNew<CMyPropertyGridItemBox>(parent, description, caption, value, bound);
}

CXTPPropertyGridItem* XTPGRID_ADD_POINT2_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption, Point2_s value,
                                              Point2_s* bound, LPCTSTR description) {
  return AddNew<CMyPropertyGridItemPoint2>(parent, description, caption, value, bound);
}

// Like the other plain adders, gives null without a parent, and otherwise whatever AddChildItem
// returned for the new item.
CXTPPropertyGridItem* XTPGRID_ADD_RECT_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption, RECT value, RECT* bound,
                                            LPCTSTR description) {
  return AddNew<CMyPropertyGridItemRect>(parent, description, caption, value, bound);
}
