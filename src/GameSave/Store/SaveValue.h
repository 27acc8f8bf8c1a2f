#pragma once
// A value of any saved type with its run-time type, or null.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "GameSave/Store/SaveType.h"
#include "Platform/Core/Exceptions.h"

namespace Velmora::GameSave {

namespace detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
}  // namespace detail

class SaveValue {
 public:
  SaveValue() = default;  // null
  SaveValue(const SaveType& type, std::any value) : type_(&type), value_(std::move(value)) {}

  // Null for nullptr, an empty optional or an empty shared_ptr. A shared_ptr to a polymorphic class
  // takes the type of the object it points at when that type was declared with DeclareBase.
  template <class T>
  static SaveValue From(const T& value);

  bool IsNull() const { return type_ == nullptr; }
  const SaveType* Type() const { return type_; }
  const std::any& Value() const { return value_; }

  // The value as exactly T (no conversion); InvalidCastException for another type or null.
  template <class T>
  const T& As() const {
    if (type_ == nullptr || type_->CppType() != typeid(T)) {
      throw Platform::InvalidCastException("The value " +
                                           std::string(type_ ? "of type '" + type_->Name() + "'" : "null") +
                                           " is not '" + TypeOf<T>().Name() + "'");
    }
    return std::any_cast<const T&>(value_);
  }

 private:
  const SaveType* type_ = nullptr;
  std::any value_;
};

template <class T>
SaveValue SaveValue::From(const T& value) {
  if constexpr (std::is_same_v<T, SaveValue>) {
    return value;
  } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
    return {};
  } else if constexpr (std::is_convertible_v<const T&, const char*>) {
    return SaveValue(TypeOf<std::string>(), std::string(value));
  } else if constexpr (detail::IsOptional<T>::value) {
    return value ? From(*value) : SaveValue();
  } else if constexpr (detail::IsSharedPtr<T>::value) {
    using X = typename T::element_type;
    if (!value) return {};
    if constexpr (std::is_polymorphic_v<X>) {
      std::function<std::any(const std::any&)> downcast;
      if (const SaveType* derived = detail::FindDerived(TypeOf<T>(), typeid(*value), &downcast)) {
        return SaveValue(*derived, downcast(std::any(value)));
      }
    }
    return SaveValue(TypeOf<T>(), value);
  } else {
    return SaveValue(TypeOf<T>(), value);
  }
}

}  // namespace Velmora::GameSave
