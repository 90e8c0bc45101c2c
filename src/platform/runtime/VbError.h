#pragma once
// The error type that carries a numbered error the way the program reports it: a number and a
// description (and, where known, the place it came from). ERP refusals, conversion failures and
// the program's own checks all travel as VbError, so every handler can test the number.

#include <QString>
#include <exception>
#include <initializer_list>
#include <string>

namespace vq {

// Error numbers the program tests for by value.
namespace err {
constexpr long InvalidCall = 5;      // invalid procedure call or argument
constexpr long Overflow = 6;
constexpr long SubscriptOutOfRange = 9;
constexpr long DivisionByZero = 11;
constexpr long TypeMismatch = 13;
constexpr long FileNotFound = 53;
constexpr long ObjectNotSet = 91;
constexpr long CannotCreateObject = 429;
constexpr long EFail = -2147467259;  // 0x80004005, the ERP session's refusal
}  // namespace err

class VbError : public std::exception {
public:
    VbError(long number, QString description, QString source = {});
    // An error with the standard description of its number ("Type mismatch" for 13 ...).
    static VbError standard(long number, QString source = {});
    static QString standardDescription(long number);

    long number() const noexcept { return number_; }
    const QString& description() const noexcept { return description_; }
    const QString& source() const noexcept { return source_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    long number_;
    QString description_;
    QString source_;
    std::string what_;
};

// Runs one step; an error whose number is in `numbers` is swallowed and the caller goes on with
// its next step, any other error propagates. Returns false when the step failed and was skipped.
template <class Step>
bool resumeNextOn(std::initializer_list<long> numbers, Step&& step)
{
    try {
        step();
        return true;
    } catch (const VbError& e) {
        for (long n : numbers)
            if (n == e.number()) return false;
        throw;
    }
}

// Runs one step and swallows any numbered error (for the few places that ignore every error).
template <class Step>
bool resumeNext(Step&& step)
{
    try {
        step();
        return true;
    } catch (const VbError&) {
        return false;
    }
}

}  // namespace vq
