#pragma once
// Sequence helpers.
#include <functional>
#include <optional>
#include <ranges>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "Platform/Util/OrderedDictionary.h"

namespace Velmora::Platform {

struct IEnumerableExtensions {
  // Each key with the list of its values in source order; keys in order of first appearance.
  template <std::ranges::input_range R, class KeyFn, class ValueFn>
  static auto ToDictionaryOfList(const R& source, KeyFn keyFunc, ValueFn valueFunc) {
    using E = std::ranges::range_value_t<R>;
    using K = std::decay_t<std::invoke_result_t<KeyFn&, const E&>>;
    using V = std::decay_t<std::invoke_result_t<ValueFn&, const E&>>;
    OrderedDictionary<K, std::vector<V>> result;
    for (const auto& element : source) {
      K key = keyFunc(element);
      if (auto* list = result.TryGetValue(key)) {
        list->push_back(valueFunc(element));
      } else {
        result.Add(std::move(key), std::vector<V>{valueFunc(element)});
      }
    }
    return result;
  }

  // The first element whose key is strictly greater than every earlier one's; none when empty.
  template <std::ranges::input_range R, class Selector, class Less = std::less<>>
  static std::optional<std::ranges::range_value_t<R>> MaxByOrDefault(const R& source, Selector selector,
                                                                     Less less = {}) {
    return BestBy(source, selector, [&](const auto& a, const auto& b) { return less(b, a); });
  }
  // The first element whose key is strictly smaller than every earlier one's.
  template <std::ranges::input_range R, class Selector, class Less = std::less<>>
  static std::optional<std::ranges::range_value_t<R>> MinByOrDefault(const R& source, Selector selector,
                                                                     Less less = {}) {
    return BestBy(source, selector, [&](const auto& a, const auto& b) { return less(a, b); });
  }

  // Every element's text followed by one space.
  template <std::ranges::input_range R>
  static std::string ToPrettyString(const R& sequence) {
    std::ostringstream text;
    for (const auto& element : sequence) text << element << ' ';
    return text.str();
  }

 private:
  template <class R, class Selector, class Better>
  static std::optional<std::ranges::range_value_t<R>> BestBy(const R& source, Selector& selector,
                                                             Better better) {
    std::optional<std::ranges::range_value_t<R>> best;
    std::optional<std::decay_t<std::invoke_result_t<Selector&, const std::ranges::range_value_t<R>&>>>
        bestKey;
    for (const auto& element : source) {
      auto key = selector(element);
      if (!bestKey || better(key, *bestKey)) {
        bestKey = std::move(key);
        best = element;
      }
    }
    return best;
  }
};

}  // namespace Velmora::Platform
