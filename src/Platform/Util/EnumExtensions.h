#pragma once
// Names and members of enums, which C++ cannot list by itself: an enum opts in by
// specialising EnumInfo next to its declaration, listing its members with their names and,
// where it has one, the display name shown to players.
//
//   template <> struct EnumInfo<Quality> {
//     static constexpr std::array<EnumMember<Quality>, 2> members{{{Quality::Low, "Low", "Low quality"},
//                                                                  {Quality::High, "High", "High quality"}}};
//   };
#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

template <class E>
struct EnumMember {
  E value;
  std::string_view name;
  std::string_view displayName = {};  // empty: the member has none
};

template <class E>
struct EnumInfo;  // specialise: static constexpr std::array<EnumMember<E>, N> members

// Further metadata of kind A on some members (a locale's code, a quality level's frame rate):
// specialise with static constexpr std::array<std::pair<E, A>, N> members.
template <class E, class A>
struct EnumAttributes;

struct EnumExtensions {
  // Every member, in ascending order of value.
  template <class E>
  static std::vector<E> GetValues() {
    std::vector<E> values;
    for (const auto& member : EnumInfo<E>::members) values.push_back(member.value);
    std::sort(values.begin(), values.end());
    return values;
  }

  template <class E>
  static const EnumMember<E>* Find(E value) {
    for (const auto& member : EnumInfo<E>::members) {
      if (member.value == value) return &member;
    }
    return nullptr;
  }

  // The display name, or "" when the member has none.
  template <class E>
  static std::string GetDisplayName(E value) {
    const auto* member = Find(value);
    return member ? std::string(member->displayName) : std::string();
  }

  // The member's name; "" for a value that is not a member.
  template <class E>
  static std::string GetName(E value) {
    const auto* member = Find(value);
    return member ? std::string(member->name) : std::string();
  }

  // The member's attribute of kind A; none when it has none, InvalidOperationException when it
  // has more than one.
  template <class A, class E>
  static std::optional<A> GetAttribute(E value) {
    std::optional<A> found;
    for (const auto& [member, attribute] : EnumAttributes<E, A>::members) {
      if (member != value) continue;
      if (found) {
        throw InvalidOperationException("Enum value " + std::to_string(static_cast<long long>(value)) +
                                        " has more than one attribute of the kind asked for");
      }
      found = attribute;
    }
    return found;
  }

  template <class E>
  static bool IsDefinedEnum(E value) {
    return Find(value) != nullptr;
  }

  // The member of that name; an unknown name throws ArgumentException naming it.
  template <class E>
  static E ParseTo(std::string_view text, bool ignoreCase = false) {
    for (const auto& member : EnumInfo<E>::members) {
      if (ignoreCase ? EqualsIgnoringCase(member.name, text) : member.name == text) return member.value;
    }
    throw ArgumentException("Requested value '" + std::string(text) + "' was not found.");
  }

 private:
  static bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) ==
                    std::tolower(static_cast<unsigned char>(y));
           });
  }
};

}  // namespace Velmora::Platform
