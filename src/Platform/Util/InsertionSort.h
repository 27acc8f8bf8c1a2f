#pragma once
// A stable sort that needs no buffer, for the short per-event lists (hits under a pointer)
// that std::stable_sort would allocate for on every call.
#include <utility>

namespace Velmora::Platform {

template <class Iterator, class Less>
void InsertionSort(Iterator first, Iterator last, Less less) {
  if (first == last) return;
  for (Iterator i = first + 1; i != last; ++i) {
    auto value = std::move(*i);
    Iterator j = i;
    for (; j != first && less(value, *(j - 1)); --j) *j = std::move(*(j - 1));
    *j = std::move(value);
  }
}

}  // namespace Velmora::Platform
