/*
 * Keeps a process-wide table of makers by class id, guarded by one mutex; ids match without regard
 * to ASCII case.
 */
#include "platform/sys/components.h"

#include <map>
#include <mutex>
#include <utility>

namespace platform {
namespace {

std::u16string Key(const std::u16string& class_id) {
  std::u16string key = class_id;
  for (char16_t& c : key)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return key;
}

struct Table {
  std::mutex lock;
  std::map<std::u16string, ComponentMaker> makers;
};

Table& Components() {
  static Table table;
  return table;
}

}  // namespace

ComponentMaker SetComponentMaker(const std::u16string& class_id, ComponentMaker maker) {
  Table& t = Components();
  std::lock_guard<std::mutex> hold(t.lock);
  const std::u16string key = Key(class_id);
  auto it = t.makers.find(key);
  // Set the old maker aside before its entry is overwritten or erased; an empty result means the
  // id had none.
  ComponentMaker old = it == t.makers.end() ? ComponentMaker() : std::move(it->second);
  if (maker)
    t.makers[key] = std::move(maker);
  else if (it != t.makers.end())
    t.makers.erase(it);
  return old;
}

std::shared_ptr<void> CreateComponent(const std::u16string& class_id) {
  ComponentMaker maker;
  {
    Table& t = Components();
    std::lock_guard<std::mutex> hold(t.lock);
    auto it = t.makers.find(Key(class_id));
    if (it == t.makers.end()) return nullptr;
    // The maker is copied and run after the lock is released, so it may itself call into this
    // table; under the held std::mutex that would deadlock.
    maker = it->second;
  }
  return maker(class_id);
}

}  // namespace platform
