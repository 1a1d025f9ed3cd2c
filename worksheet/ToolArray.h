#pragma once
// A control array of tools: elements by 16-bit index, with holes where elements were
// unloaded. Element 0 exists from the start on the worksheet and is only ever hidden, never
// unloaded; a new element takes the index one above the present upper bound, so holes are not
// filled again.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

template <typename T>
class ToolArray {
 public:
  // The highest loaded index; -1 while the array is empty.
  std::int32_t UBound() const {
    for (std::size_t i = items_.size(); i-- > 0;) {
      if (items_[i]) return static_cast<std::int32_t>(i);
    }
    return -1;
  }
  // The lowest loaded index; -1 while the array is empty.
  std::int32_t LBound() const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (items_[i]) return static_cast<std::int32_t>(i);
    }
    return -1;
  }
  // The index the next new element gets, or nothing when it would not fit a 16-bit index.
  std::optional<std::int16_t> NextIndex() const {
    const std::int32_t next = UBound() + 1;
    if (next > std::numeric_limits<std::int16_t>::max()) return std::nullopt;
    return static_cast<std::int16_t>(next);
  }

  // The element at an index; null for a hole or an index outside the array.
  T* operator[](std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) return nullptr;
    return items_[static_cast<std::size_t>(index)].get();
  }
  bool Exists(std::int32_t index) const { return (*this)[index] != nullptr; }

  // Loads an element at a free index; false (and the element dropped) when taken or negative.
  bool Load(std::int16_t index, std::unique_ptr<T> element) {
    if (index < 0 || !element || Exists(index)) return false;
    const auto i = static_cast<std::size_t>(index);
    if (items_.size() <= i) items_.resize(i + 1);
    items_[i] = std::move(element);
    return true;
  }
  // Unloads the element and returns it (so the caller may end it in order); null for a hole.
  std::unique_ptr<T> Unload(std::int32_t index) {
    if (!Exists(index)) return nullptr;
    auto element = std::move(items_[static_cast<std::size_t>(index)]);
    while (!items_.empty() && !items_.back()) items_.pop_back();
    return element;
  }
  // The index of an element, or -1.
  std::int32_t IndexOf(const T* element) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (element && items_[i].get() == element) return static_cast<std::int32_t>(i);
    }
    return -1;
  }

  // Calls fn(index, element) for every loaded element in index order.
  template <typename Fn>
  void ForEach(Fn&& fn) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (items_[i]) fn(static_cast<std::int16_t>(i), *items_[i]);
    }
  }

 private:
  std::vector<std::unique_ptr<T>> items_;
};
