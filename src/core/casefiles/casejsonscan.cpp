/*
 * Checks raw bytes as strict JSON without building any values, and reports the first fault with
 * its byte offset and the path of keys and indices leading to it. run reads one value and then
 * accepts only blanks after it. value dispatches on the first byte to object, array, string,
 * literal or number. Each of these moves at_ forward and returns false once fault_ is set, so the
 * first fault is the one that reaches the caller. Object keys are compared after their escapes are
 * decoded, and arrays are cut off at maxArrayItems items.
 */
#include "casejsonscan.h"

#include <QSet>

#include <cctype>
#include <cstring>

namespace moratix {

namespace {

// Deeper than QJsonDocument reads anyway; the bound keeps the walk's own stack small.
constexpr int kMaxDepth = 1024;

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class JsonTextScanner {
public:
    JsonTextScanner(const QByteArray &text, int maxArrayItems)
        : begin_(text.constData()), at_(begin_), end_(begin_ + text.size()), maxArrayItems_(maxArrayItems)
    {
    }

    std::optional<JsonTextFault> run()
    {
        skipSpace();
        // Trailing text is checked only after a value was read: "{} x" fails as Syntax at offset
        // 3.
        if (value(0)) {
            skipSpace();
            if (at_ != end_)
                fail(JsonTextFault::Kind::Syntax);
        }
        return fault_;
    }

private:
    bool atEnd() const { return at_ == end_; }

    // Always returns false, so callers can write return fail(...); the path stored is a copy of
    // the current path.
    bool fail(JsonTextFault::Kind kind)
    {
        // Whatever stops at the end of the text stops for want of the rest.
        if (atEnd() && kind == JsonTextFault::Kind::Syntax)
            kind = JsonTextFault::Kind::EndsEarly;
        fault_ = JsonTextFault{kind, at_ - begin_, path_};
        return false;
    }

    void skipSpace()
    {
        while (!atEnd() && (*at_ == ' ' || *at_ == '\t' || *at_ == '\n' || *at_ == '\r'))
            ++at_;
    }

    // After `what` and the blanks that follow it.
    bool expect(char what)
    {
        skipSpace();
        if (atEnd() || *at_ != what)
            return fail(JsonTextFault::Kind::Syntax);
        ++at_;
        skipSpace();
        return true;
    }

    bool value(int depth)
    {
        if (atEnd())
            return fail(JsonTextFault::Kind::EndsEarly);
        // Any byte not matched here goes to number, which refuses whatever does not start with '-'
        // or a digit.
        switch (*at_) {
        case '{': return object(depth + 1);
        case '[': return array(depth + 1);
        case '"': return string(nullptr);
        case 't': return literal("true");
        case 'f': return literal("false");
        case 'n': return literal("null");
        default: return number();
        }
    }

    bool object(int depth)
    {
        bool empty = false;
        // Returns false if open set a fault, and true for an empty object.
        if (!open('{', '}', depth, &empty) || empty)
            return !fault_;
        QSet<QString> keys;
        for (;;) {
            if (atEnd() || *at_ != '"')
                return fail(JsonTextFault::Kind::Syntax);
            const char *keyStart = at_;
            QString key;
            if (!string(&key, true))
                return false;
            // The key is pushed before the duplicate check and popped only after its value
            // succeeds, so a fault's path ends at the member where it arose.
            path_.push_back({key, -1});
            if (keys.contains(key)) {
                // The offset is moved back to the opening quote of the repeated key.
                at_ = keyStart;
                return fail(JsonTextFault::Kind::DuplicateKey);
            }
            keys.insert(key);
            if (!expect(':') || !value(depth))
                return false;
            path_.pop_back();
            bool closed = false;
            if (!closeOrNext('}', &closed) || closed)
                return !fault_;
        }
    }

    bool array(int depth)
    {
        bool empty = false;
        if (!open('[', ']', depth, &empty) || empty)
            return !fault_;
        for (int index = 0;; ++index) {
            // The check runs before item number maxArrayItems is read, so exactly maxArrayItems
            // items pass. With a limit of 3, the fault is at the first byte of the fourth item,
            // with the array's own path.
            if (index == maxArrayItems_)
                return fail(JsonTextFault::Kind::LongArray);
            path_.push_back({QString(), index});
            if (!value(depth))
                return false;
            path_.pop_back();
            bool closed = false;
            if (!closeOrNext(']', &closed) || closed)
                return !fault_;
        }
    }

    // Past the opening bracket, and past the closing one too when `empty`.
    bool open(char opening, char closing, int depth, bool *empty)
    {
        // The root container has depth 1, so a 1025th level of nesting fails as Syntax.
        if (depth > kMaxDepth)
            return fail(JsonTextFault::Kind::Syntax);
        if (!expect(opening))
            return false;
        *empty = !atEnd() && *at_ == closing;
        if (*empty)
            ++at_;
        return true;
    }

    // Past a comma and the blanks after it, or past the closing bracket.
    bool closeOrNext(char close, bool *closed)
    {
        skipSpace();
        if (atEnd() || (*at_ != ',' && *at_ != close))
            return fail(JsonTextFault::Kind::Syntax);
        *closed = *at_ == close;
        ++at_;
        skipSpace();
        return true;
    }

    // `decoded`, when given, receives the text with its escapes undone, so that two
    // spellings of one key are seen as the same key.
    bool string(QString *decoded, bool isKey = false)
    {
        // Moves past the opening quote; run marks the unescaped bytes, which are flushed as UTF-8
        // at each escape and at the closing quote.
        ++at_;
        const char *run = at_;
        const auto flush = [&] {
            if (decoded)
                decoded->append(QString::fromUtf8(run, at_ - run));
        };
        while (!atEnd()) {
            const unsigned char c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                flush();
                ++at_;
                return true;
            }
            // Bytes from 0x80 upward pass through unchecked; only raw bytes below 0x20 are
            // refused.
            if (c < 0x20) {
                fail(JsonTextFault::Kind::ControlCharacter);
                fault_->inKey = isKey;
                fault_->character = static_cast<char>(c);
                return false;
            }
            if (c != '\\') {
                ++at_;
                continue;
            }
            flush();
            if (!escape(decoded))
                return false;
            run = at_;
        }
        return fail(JsonTextFault::Kind::EndsEarly);
    }

    bool escape(QString *decoded)
    {
        static const char kEscaped[] = "\"\\/bfnrt";
        static const char kMeant[] = "\"\\/\b\f\n\r\t";
        ++at_;
        if (atEnd())
            return fail(JsonTextFault::Kind::EndsEarly);
        // strchr also finds the terminator for a NUL byte, and *found rules that case out.
        // Otherwise the index maps the letter, for example 'n' at index 5 to a newline.
        if (const char *found = std::strchr(kEscaped, *at_); found && *found) {
            if (decoded)
                decoded->append(QLatin1Char(kMeant[found - kEscaped]));
            ++at_;
            return true;
        }
        if (*at_ != 'u')
            return fail(JsonTextFault::Kind::Syntax);
        ++at_;
        char16_t unit = 0;
        for (int i = 0; i < 4; ++i, ++at_) {
            if (atEnd())
                return fail(JsonTextFault::Kind::EndsEarly);
            const int digit = hexDigit(*at_);
            if (digit < 0)
                return fail(JsonTextFault::Kind::Syntax);
            unit = static_cast<char16_t>(unit * 16 + digit);
        }
        if (decoded)
            decoded->append(QChar(unit));
        return true;
    }

    bool literal(const char *word)
    {
        // If the text ends partway, as in "tru", fail turns the Syntax fault into EndsEarly.
        for (const char *w = word; *w; ++w, ++at_)
            if (atEnd() || *at_ != *w)
                return fail(JsonTextFault::Kind::Syntax);
        return true;
    }

    bool digits()
    {
        if (atEnd() || !std::isdigit(static_cast<unsigned char>(*at_)))
            return fail(JsonTextFault::Kind::Syntax);
        while (!atEnd() && std::isdigit(static_cast<unsigned char>(*at_)))
            ++at_;
        return true;
    }

    bool number()
    {
        if (*at_ == '-')
            ++at_;
        // A lone 0 is taken as the whole integer part, so in "01" the 1 is left for the caller to
        // refuse.
        if (!atEnd() && *at_ == '0')
            ++at_;
        else if (!digits())
            return false;
        if (!atEnd() && *at_ == '.') {
            ++at_;
            // A fraction or exponent needs at least one digit: "1." and "1e" both fail.
            if (!digits())
                return false;
        }
        if (!atEnd() && (*at_ == 'e' || *at_ == 'E')) {
            ++at_;
            if (!atEnd() && (*at_ == '+' || *at_ == '-'))
                ++at_;
            if (!digits())
                return false;
        }
        return true;
    }

    const char *begin_;
    const char *at_;
    const char *end_;
    int maxArrayItems_;
    JsonPath path_;
    std::optional<JsonTextFault> fault_;
};

} // namespace

std::optional<JsonTextFault> findJsonTextFault(const QByteArray &text, int maxArrayItems)
{
    return JsonTextScanner(text, maxArrayItems).run();
}

} // namespace moratix
