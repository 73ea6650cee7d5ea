/*
 * Folds text for comparison and matches SQL LIKE patterns on folded text, then installs that
 * matcher as SQLite's like() for two and three arguments. FoldText lower-cases one UTF-16 unit at
 * a time. UnicodeLike folds the pattern, the escape and the text the same way, turns the pattern
 * into tokens and runs a greedy matcher over them. LikeFunction reads SQLite's arguments as
 * UTF-16, turns NULL into NULL, checks the escape and calls UnicodeLike. The LIKE operator uses
 * this matcher only on connections passed to RegisterUnicodeLike.
 */
#include "UnicodeLike.h"

#include <QVector>
#include <sqlite3.h>

QString FoldText(QStringView text)
{
    // Every unit maps to exactly one unit, so every slot of the uninitialised string is written.
    QString folded(text.size(), Qt::Uninitialized);
    QChar *out = folded.data();
    for (const QChar c : text) {
        // Example: 'Ё' (U+0401) lies below the А..Я range, so QChar::toLower gives 'ё', which the
        // last step turns into 'е'. A surrogate half is kept as it is, which keeps the length.
        const char16_t u = c.unicode();
        char16_t lower;
        // The letters of Russian and Latin names directly; the rest by the Unicode tables.
        if ((u >= u'A' && u <= u'Z') || (u >= u'А' && u <= u'Я'))
            lower = u + 32;
        else if (u < 0x80 || (u >= u'а' && u <= u'я'))
            lower = u;
        else
            lower = c.isSurrogate() ? u : QChar::toLower(u);
        *out++ = QChar(lower == u'ё' ? u'е' : lower);
    }
    return folded;
}

namespace {

// Only Literal uses ch. An escaped '%' or '_' becomes a Literal, so it no longer acts as a
// wildcard.
struct Token {
    enum Kind { Literal, One, Any } kind;
    QChar ch;
};

} // namespace

bool UnicodeLike(const QString &pattern, const QString &text, QChar escape)
{
    QVector<Token> tokens;
    const QString p = FoldText(pattern);
    // The escape is folded like the pattern, so an upper-case escape still equals its folded form
    // in p.
    const QChar esc = escape.isNull() ? QChar() : FoldText(QString(escape)).at(0);
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p.at(i);
        // An escape that is the pattern's last character has nothing to escape, so it falls
        // through to the branches below.
        if (!esc.isNull() && c == esc && i + 1 < p.size())
            tokens.append({Token::Literal, p.at(++i)});
        else if (c == QLatin1Char('%'))
            tokens.append({Token::Any, QChar()});
        else if (c == QLatin1Char('_'))
            tokens.append({Token::One, QChar()});
        else
            tokens.append({Token::Literal, c});
    }
    const QString t = FoldText(text);
    // Greedy match that backtracks to the last "%" only: linear for the usual patterns.
    int ti = 0, pi = 0, starP = -1, starT = 0;
    // The whole text must be consumed: the match is anchored at both ends.
    while (ti < t.size()) {
        if (pi < tokens.size() && tokens[pi].kind != Token::Any &&
            (tokens[pi].kind == Token::One || tokens[pi].ch == t.at(ti))) {
            ++ti;
            ++pi;
        } else if (pi < tokens.size() && tokens[pi].kind == Token::Any) {
            // Records where the latest '%' is in the pattern and the text position it started at.
            // It first tries matching zero characters.
            starP = pi++;
            starT = ti;
        } else if (starP >= 0) {
            // After a mismatch, the latest '%' takes one more text character and matching restarts
            // just after it. Example: "%ab" on "aab" first fails at the second 'a', then restarts
            // from text index 1 and succeeds.
            pi = starP + 1;
            ti = ++starT;
        } else {
            // There is a mismatch and no earlier '%' to widen, so the text cannot match.
            return false;
        }
    }
    // A trailing '%' matches the empty rest of the text.
    while (pi < tokens.size() && tokens[pi].kind == Token::Any)
        ++pi;
    return pi == tokens.size();
}

namespace {

// The length is read after the UTF-16 conversion, so it counts that form's bytes; dividing by 2
// gives the count of units.
QString ValueText(sqlite3_value *v)
{
    const void *data = sqlite3_value_text16(v);
    const int bytes = sqlite3_value_bytes16(v);
    return QString(reinterpret_cast<const QChar *>(data), bytes / int(sizeof(QChar)));
}

// SQLite passes the pattern first, so "a LIKE b" arrives as like(b, a).
void LikeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // like(pattern, text[, escape]); NULL anywhere gives NULL, as the built-in LIKE does.
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    QChar escape;
    if (argc == 3) {
        const QString e = ValueText(argv[2]);
        // The escape must be exactly one UTF-16 unit; an empty or longer text is an SQL error.
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.at(0);
    }
    sqlite3_result_int(ctx, UnicodeLike(ValueText(argv[0]), ValueText(argv[1]), escape) ? 1 : 0);
}

} // namespace

void RegisterUnicodeLike(void *sqliteHandle)
{
    auto *db = static_cast<sqlite3 *>(sqliteHandle);
    // Deterministic lets SQLite treat equal arguments as giving equal results within a statement.
    const int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
    // Both arities are registered, so LIKE without ESCAPE and LIKE with ESCAPE both reach
    // LikeFunction.
    sqlite3_create_function_v2(db, "like", 2, flags, nullptr, LikeFunction, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db, "like", 3, flags, nullptr, LikeFunction, nullptr, nullptr,
                               nullptr);
}
