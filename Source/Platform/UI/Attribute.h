#pragma once

#include <concepts>
#include <functional>
#include <utility>

namespace tavro::platform {

// A widget property that is either a value or a getter asked for the current value at every read (at
// every paint, for what is painted). Game state reaches a built tree only through getters.
template <typename T> class Attribute {
public:
    Attribute() = default;
    Attribute(T value) : value_(std::move(value)) {}
    // A value of another type that converts to T (a colour for a widget colour, a literal for a string).
    template <typename Value>
    requires(!std::same_as<std::decay_t<Value>, T> && !std::same_as<std::decay_t<Value>, Attribute> &&
             !std::invocable<Value&> && std::convertible_to<Value, T>) Attribute(Value value)
        : value_(T(std::move(value))) {}
    template <typename Getter>
    requires(std::invocable<Getter&>&& std::convertible_to<std::invoke_result_t<Getter&>, T> &&
             !std::same_as<std::decay_t<Getter>, Attribute>) Attribute(Getter getter)
        : getter_(std::move(getter)) {}

    static Attribute bound(std::function<T()> getter) {
        Attribute attribute;
        attribute.getter_ = std::move(getter);
        return attribute;
    }

    T get() const { return getter_ ? T(getter_()) : value_; }
    bool isBound() const { return static_cast<bool>(getter_); }

private:
    T value_{};
    std::function<T()> getter_;
};

} // namespace tavro::platform
