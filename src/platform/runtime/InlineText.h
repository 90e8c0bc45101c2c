#pragma once
// A short text held inside its owner. Texts of up to kInline characters (the ERP's document
// numbers) take no memory of their own, so that a listing of a few hundred thousand rows, a
// document number each, is built and emptied without as many allocations and frees. A longer
// text is kept in a QString of its own.

#include <QString>

#include <cstdint>
#include <cstring>

namespace vq::runtime {

class InlineText {
public:
    static constexpr int kInline = 22;

    InlineText() noexcept {}
    InlineText(const QString& text) { assign(text); }
    InlineText(const InlineText& other) { copyFrom(other); }
    InlineText(InlineText&& other) noexcept { takeFrom(other); }
    InlineText& operator=(const InlineText& other)
    {
        if (this != &other) {
            reset();
            copyFrom(other);
        }
        return *this;
    }
    InlineText& operator=(InlineText&& other) noexcept
    {
        if (this != &other) {
            reset();
            takeFrom(other);
        }
        return *this;
    }
    InlineText& operator=(const QString& text)
    {
        reset();
        assign(text);
        return *this;
    }
    ~InlineText() { reset(); }

    QString toString() const
    {
        return isLong() ? *long_ : QString(reinterpret_cast<const QChar*>(inline_), length_);
    }
    operator QString() const { return toString(); }
    QString trimmed() const { return toString().trimmed(); }
    bool isEmpty() const { return isLong() ? long_->isEmpty() : length_ == 0; }

    friend bool operator==(const InlineText& a, const QString& b) { return a.view() == QStringView(b); }
    friend bool operator==(const InlineText& a, const InlineText& b) { return a.view() == b.view(); }

private:
    static constexpr std::int8_t kLong = -1;

    bool isLong() const { return length_ == kLong; }
    QStringView view() const { return isLong() ? QStringView(*long_) : QStringView(inline_, length_); }
    void assign(const QString& text)
    {
        if (text.size() > kInline) {
            long_ = new QString(text);
            length_ = kLong;
            return;
        }
        length_ = std::int8_t(text.size());
        std::memcpy(inline_, text.utf16(), sizeof(char16_t) * std::size_t(length_));
    }
    void copyFrom(const InlineText& other)
    {
        if (other.isLong()) {
            long_ = new QString(*other.long_);
            length_ = kLong;
            return;
        }
        length_ = other.length_;
        std::memcpy(inline_, other.inline_, sizeof(char16_t) * std::size_t(length_));
    }
    void takeFrom(InlineText& other) noexcept
    {
        if (!other.isLong()) {
            length_ = other.length_;
            std::memcpy(inline_, other.inline_, sizeof(char16_t) * std::size_t(length_));
            return;
        }
        long_ = other.long_;
        length_ = kLong;
        other.length_ = 0;
    }
    void reset() noexcept
    {
        if (isLong()) delete long_;
        length_ = 0;
    }

    union {
        char16_t inline_[kInline];
        QString* long_;
    };
    std::int8_t length_ = 0;
};

}  // namespace vq::runtime
