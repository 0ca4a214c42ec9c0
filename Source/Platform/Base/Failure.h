#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace tavro::platform {

// Why an operation of the machine failed: the operating system's error number (0 when the failure is the
// layer's own, such as a malformed file) and a sentence naming the operation, the path and the reason.
struct Failure {
    int systemError = 0;
    std::string message;
};

// A value or the failure that kept it from being made. Nothing in this layer throws to its callers.
template <typename Value> class Outcome {
public:
    Outcome(Value value) : content_(std::move(value)) {}
    Outcome(Failure failure) : content_(std::move(failure)) {}

    bool ok() const { return std::holds_alternative<Value>(content_); }
    explicit operator bool() const { return ok(); }
    const Value& value() const& { return std::get<Value>(content_); }
    Value& value() & { return std::get<Value>(content_); }
    // By value, so that a range-for over a temporary outcome never dangles.
    Value value() && { return std::get<Value>(std::move(content_)); }
    const Failure& failure() const { return std::get<Failure>(content_); }

private:
    std::variant<Value, Failure> content_;
};

// The outcome of an operation that makes no value.
class Status {
public:
    Status() = default;
    Status(Failure failure) : failure_(std::move(failure)) {}

    bool ok() const { return !failure_.has_value(); }
    explicit operator bool() const { return ok(); }
    const Failure& failure() const { return *failure_; }

private:
    std::optional<Failure> failure_;
};

// A failure from errno after a system call on a path.
Failure systemFailure(int error, const std::string& operation, const std::string& path);

} // namespace tavro::platform
