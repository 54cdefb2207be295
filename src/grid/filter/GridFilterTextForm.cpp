/*
 * Turns a filter into text and text back into a filter. Printing walks the tree and puts nested
 * groups in parentheses; parsing first splits the whole text into tokens, then reads them by
 * recursive descent, with AND binding tighter than OR, and returns the canonical filter. Both
 * directions share the rule for where a bare word ends, so that a printed name or value reads back
 * as one token. Parsing stops at the first fault: an empty optional travels up, while the parser
 * keeps the details and the position for the result.
 */
#include "filter/GridFilterTextForm.h"

#include "filter/GridColumnNames.h"
#include "filter/GridFilterFaultText.h"
#include "filter/GridFilterValue.h"

#include <QHash>

#include <array>

namespace {

// A column name equal to one of these, in any letter case, has to be quoted: quoted() adds the
// quotes, and the parser refuses the bare word as a name.
constexpr std::array kKeywords{"AND", "OR", "NOT", "LIKE", "IS", "BLANK"};

bool isKeyword(QStringView word)
{
    for (const char* k : kKeywords) {
        if (word.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isOperatorChar(QChar c)
{
    return c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>');
}

// The tokenizer ends a bare word at these characters, and quoted() quotes a word that holds one.
// The two must agree: printed bare, a name such as a=b would read back as three tokens.
bool endsWord(QChar c)
{
    return c.isSpace() || isOperatorChar(c) || c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('"');
}

// --- printing ---

struct Printer
{
    const QList<GridColumn>& columns;
    bool fieldNames;
    QLocale locale;

    QString condition(const GridFilterNode& c) const
    {
        QString name;
        if (c.column >= 0 && c.column < columns.size()) {
            const GridColumn& column = columns[c.column];
            name = fieldNames || column.caption.isEmpty() ? column.fieldName : column.caption;
        }
        QString out = GridFilterTextForm::quoted(name) + QLatin1Char(' ') + GridFilterOperators::symbol(c.op);
        if (!GridFilterOperators::takesValue(c.op))
            return out;
        // Only the display form rewrites the value for the locale; the file form, and a condition
        // whose column index is out of range, keep the stored invariant value.
        const bool known = c.column >= 0 && c.column < columns.size();
        const QString value =
            known && !fieldNames ? GridFilterValue::display(columns[c.column], c.op, c.value, locale) : c.value;
        return out + QLatin1Char(' ') + GridFilterTextForm::quoted(value);
    }

    QString items(const GridFilterNode& group) const
    {
        // Nested groups get parentheses even where precedence would not need them, so the text
        // keeps the tree's own grouping. An empty group prints as (), which the parser accepts.
        QStringList parts;
        for (const GridFilterNode& child : group.children) {
            if (child.isCondition())
                parts << condition(child);
            else
                parts << QString(child.negated() ? QStringLiteral("NOT (") : QStringLiteral("(")) + items(child)
                             + QLatin1Char(')');
        }
        return parts.join(group.joinsByOr() ? QStringLiteral(" OR ") : QStringLiteral(" AND "));
    }

    QString filter(const GridFilter& f) const
    {
        const GridFilterNode& root = f.root();
        // The root has no parentheses of its own, so a negated one needs them here: the parser
        // takes a leading NOT only before "(".
        if (root.negated())
            return QStringLiteral("NOT (") + items(root) + QLatin1Char(')');
        return items(root);
    }
};

// --- parsing ---

struct Token
{
    enum Kind
    {
        Word,
        Quoted,
        Operator,
        Open,
        Close,
        End,
    };
    Kind kind = End;
    QString text;
    qsizetype position = 0;  // 0-based, in characters
};

class Parser
{
public:
    // The text and the columns are not copied, so both must outlive the parser. One parser reads
    // one text, as the tokens, the position and the fault are not reset.
    Parser(QStringView text, const QList<GridColumn>& columns, const QLocale& locale)
        : m_text(text), m_columns(columns), m_locale(locale)
    {}

    GridFilterTextForm::ParseResult run()
    {
        GridFilterTextForm::ParseResult result;
        if (!refuseControlCharacters() || !tokenize())
            return failed();
        // A text of nothing but spaces holds only the End token and means a filter without
        // conditions, not a fault.
        if (m_tokens.front().kind == Token::End) {
            result.filter = GridFilter();
            return result;
        }
        std::optional<Parsed> top = expression();
        if (!top)
            return failed();
        // expression() stops at the first token it cannot use. Whatever is left, such as the b in
        // a = 1 b = 2, is a fault.
        if (current().kind != Token::End) {
            syntax(QStringLiteral("AND or OR expected"), current());
            return failed();
        }
        result.filter = GridFilter(std::move(top->node)).canonical();
        return result;
    }

private:
    GridFilterTextForm::ParseResult failed() const
    {
        GridFilterTextForm::ParseResult result;
        result.fault = m_fault;
        result.error = GridFilterFaultText::english(m_fault);
        return result;
    }

    // Keeps the first fault: the one nearest the start.
    void fail(GridFilterFault fault, const Token& at)
    {
        if (!m_fault.isNone())
            return;
        m_fault = std::move(fault);
        // Positions are reported from 1, so a token at index 4 gives 5, and 0 stands for the end
        // of the text.
        m_fault.position = at.kind == Token::End ? 0 : at.position + 1;
    }

    void syntax(const QString& problem, const Token& at)
    {
        GridFilterFault f;
        f.kind = GridFilterFault::Kind::Syntax;
        f.problem = problem;
        fail(std::move(f), at);
    }

    static GridFilterFault namedFault(GridFilterFault::Kind kind, const QString& name, const QString& value = {})
    {
        GridFilterFault f;
        f.kind = kind;
        f.name = name;
        f.value = value;
        return f;
    }

    bool refuseControlCharacters()
    {
        const qsizetype at = GridFilterValue::refusedCharacterAt(m_text);
        if (at < 0)
            return true;
        GridFilterFault f;
        f.kind = GridFilterFault::Kind::ControlCharacter;
        f.character = GridFilterValue::codePointAt(m_text, at);
        Token token;
        // The kind must not stay End, as fail() would then report position 0 and lose the place of
        // the character.
        token.kind = Token::Word;
        token.position = at;
        fail(std::move(f), token);
        return false;
    }

    // Each pass takes at least one character or returns: a bare word cannot start with an ending
    // character, since the branches before it have taken those. The End token comes last, and
    // current() and advance() rely on it to stay within the list.
    bool tokenize()
    {
        qsizetype i = 0;
        const qsizetype n = m_text.size();
        while (true) {
            while (i < n && m_text[i].isSpace())
                ++i;
            Token t;
            t.position = i;
            if (i >= n) {
                t.kind = Token::End;
                m_tokens.push_back(t);
                return true;
            }
            const QChar c = m_text[i];
            if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
                t.kind = c == QLatin1Char('(') ? Token::Open : Token::Close;
                ++i;
            } else if (isOperatorChar(c)) {
                t.kind = Token::Operator;
                t.text = c;
                ++i;
                // The null character stands in at the end of the text, so nothing is read past it.
                // Only <=, <> and >= are pairs; =< becomes two tokens.
                const QChar next = i < n ? m_text[i] : QChar();
                const bool twoChars = (c == QLatin1Char('<') && (next == QLatin1Char('=') || next == QLatin1Char('>')))
                                      || (c == QLatin1Char('>') && next == QLatin1Char('='));
                if (twoChars)
                    t.text += m_text[i++];
            } else if (c == QLatin1Char('"')) {
                t.kind = Token::Quoted;
                ++i;
                bool closed = false;
                while (i < n) {
                    if (m_text[i] == QLatin1Char('"')) {
                        // A doubled quote inside quotes stands for one: "5"" pipe" gives 5" pipe.
                        // It is tested before the closing quote, or the token would end after the
                        // 5.
                        if (i + 1 < n && m_text[i + 1] == QLatin1Char('"')) {
                            t.text += QLatin1Char('"');
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    t.text += m_text[i++];
                }
                if (!closed) {
                    syntax(QStringLiteral("unclosed quote"), t);
                    return false;
                }
            } else {
                t.kind = Token::Word;
                while (i < n && !endsWord(m_text[i]))
                    t.text += m_text[i++];
            }
            m_tokens.push_back(t);
        }
    }

    const Token& current() const { return m_tokens[m_at]; }
    void advance()
    {
        if (m_at + 1 < m_tokens.size())
            ++m_at;
    }
    bool atWord(const char* keyword) const
    {
        // Only bare words count as keywords, so a quoted "and" can be a name or a value.
        return current().kind == Token::Word
               && current().text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
    }

    // What a chain of items gives: one item stands for itself; several are
    // the group that joins them.
    struct Parsed
    {
        GridFilterNode node;
        // Tells a group made by AND or OR from one written in parentheses; groupItems() may take
        // over only the first kind.
        bool chain = false;
    };

    // expression := term (OR term)*;  term := factor (AND factor)*
    std::optional<Parsed> expression() { return chain("OR", GridFilterLogic::Or, &Parser::term); }
    std::optional<Parsed> term() { return chain("AND", GridFilterLogic::And, &Parser::factorItem); }
    std::optional<Parsed> factorItem()
    {
        std::optional<GridFilterNode> f = factor();
        if (!f)
            return std::nullopt;
        return Parsed{std::move(*f), false};
    }

    // Items joined by one keyword make one flat group. In a = 1 OR b = 2 AND c = 3, the second
    // item that expression() reads is the whole AND group, which is how AND binds tighter.
    std::optional<Parsed> chain(const char* keyword, GridFilterLogic logic, std::optional<Parsed> (Parser::*item)())
    {
        std::optional<Parsed> first = (this->*item)();
        // A lone item passes through with its own chain flag, so b = 2 AND c = 3 read by
        // expression() still counts as a chain.
        if (!first || !atWord(keyword))
            return first;
        std::vector<GridFilterNode> items;
        items.push_back(std::move(first->node));
        while (atWord(keyword)) {
            advance();
            std::optional<Parsed> next = (this->*item)();
            if (!next)
                return std::nullopt;
            items.push_back(std::move(next->node));
        }
        return Parsed{GridFilterNode::group(logic, std::move(items)), true};
    }

    // factor := [NOT] "(" [expression] ")" | condition
    std::optional<GridFilterNode> factor()
    {
        bool negated = false;
        if (atWord("NOT")) {
            negated = true;
            advance();
            if (current().kind != Token::Open) {
                syntax(QStringLiteral("\"(\" expected after NOT"), current());
                return std::nullopt;
            }
        }
        if (current().kind != Token::Open)
            return condition();
        // The limit bounds the recursion from factor() through groupItems() back to factor(). Only
        // groups still open are counted, so groups side by side do not add up.
        if (m_depth == GridFilterTextForm::kMaxNesting) {
            fail(namedFault(GridFilterFault::Kind::TooDeep, {}), current());
            return std::nullopt;
        }
        advance();
        ++m_depth;
        std::optional<GridFilterNode> group = groupItems(negated);
        --m_depth;
        return group;
    }

    // The rest of a group after its "(".
    std::optional<GridFilterNode> groupItems(bool negated)
    {
        GridFilterNode group = GridFilterNode::group(GridFilterLogic::And);
        if (current().kind != Token::Close) {
            std::optional<Parsed> inner = expression();
            if (!inner)
                return std::nullopt;
            // A chain becomes this group itself; anything else becomes its one item. In NOT (NOT
            // (a = 1 OR b = 2)) the inner group has to stay a child: taken over, its NotOr would
            // be overwritten by NotAnd below.
            if (inner->chain)
                group = std::move(inner->node);
            else
                group.children.push_back(std::move(inner->node));
        }
        if (current().kind != Token::Close) {
            syntax(QStringLiteral("\")\" expected"), current());
            return std::nullopt;
        }
        advance();
        if (negated)
            group.logic = group.logic == GridFilterLogic::Or ? GridFilterLogic::NotOr : GridFilterLogic::NotAnd;
        return group;
    }

    std::optional<GridFilterNode> condition()
    {
        const Token nameToken = current();
        if ((nameToken.kind != Token::Word && nameToken.kind != Token::Quoted)
            || (nameToken.kind == Token::Word && isKeyword(nameToken.text))) {
            syntax(QStringLiteral("column name expected"), nameToken);
            return std::nullopt;
        }
        const int column = columnNamed(nameToken);
        if (column < 0)
            return std::nullopt;
        advance();

        const Token opToken = current();
        std::optional<GridFilterOperator> op;
        if (opToken.kind == Token::Operator) {
            op = GridFilterOperators::fromSymbol(opToken.text);
            advance();
        } else if (atWord("LIKE")) {
            op = GridFilterOperator::Like;
            advance();
        } else if (atWord("NOT")) {
            // A NOT without LIKE leaves op unset, so the fault below is reported at the NOT.
            advance();
            if (atWord("LIKE")) {
                op = GridFilterOperator::NotLike;
                advance();
            }
        } else if (atWord("IS")) {
            advance();
            bool negatedTest = false;
            if (atWord("NOT")) {
                negatedTest = true;
                advance();
            }
            if (atWord("BLANK")) {
                advance();
                return GridFilterNode::condition(column, negatedTest ? GridFilterOperator::NotBlank
                                                                     : GridFilterOperator::Blank);
            }
            syntax(QStringLiteral("\"blank\" expected"), current());
            return std::nullopt;
        }
        if (!op) {
            syntax(QStringLiteral("operator expected"), opToken);
            return std::nullopt;
        }

        // A value is one token, so several words need quotes. Bare AND, OR and NOT are refused,
        // which puts the fault in a = AND b = 2 on the missing value; bare LIKE, IS and BLANK are
        // accepted.
        const Token valueToken = current();
        if ((valueToken.kind != Token::Word && valueToken.kind != Token::Quoted)
            || (valueToken.kind == Token::Word && (atWord("AND") || atWord("OR") || atWord("NOT")))) {
            syntax(QStringLiteral("value expected"), valueToken);
            return std::nullopt;
        }
        const std::optional<QString> value =
            GridFilterValue::normalize(m_columns[column], *op, valueToken.text, m_locale);
        if (!value) {
            fail(namedFault(GridFilterFault::Kind::InvalidValue, nameToken.text, valueToken.text), valueToken);
            return std::nullopt;
        }
        if (!namesEntry(column, *op, *value)) {
            GridFilterFault f = namedFault(GridFilterFault::Kind::UnknownEntry, nameToken.text, valueToken.text);
            f.known = lookupNames(column);
            fail(std::move(f), valueToken);
            return std::nullopt;
        }
        advance();
        return GridFilterNode::condition(column, *op, *value);
    }

    int columnNamed(const Token& token)
    {
        const GridColumnNames::Found found = GridColumnNames::find(m_columns, token.text);
        if (found.column >= 0)
            return found.column;
        fail(namedFault(found.hiddenKey ? GridFilterFault::Kind::KeyColumn : GridFilterFault::Kind::UnknownColumn,
                        token.text),
             token);
        return -1;
    }

    // A value typed by hand on a lookup column may name no entry and so
    // silently keep no row; the drop-down only offers entries.
    bool namesEntry(int column, GridFilterOperator op, const QString& value)
    {
        // The other operators need no full entry name: a pattern or a < can hold for cells
        // although its value names no entry.
        if (op != GridFilterOperator::Equal && op != GridFilterOperator::NotEqual)
            return true;
        const QStringList& names = lookupNames(column);
        if (names.isEmpty())
            return true;  // no lookup, or nothing known of it
        for (const QString& name : names) {
            if (name.compare(value, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }

    const QStringList& lookupNames(int column)
    {
        auto known = m_lookupNames.find(column);
        if (known == m_lookupNames.end())
            known = m_lookupNames.insert(column, GridFilterValue::lookupNames(m_columns[column]));
        // The reference points into the hash and may not survive the next insertion, so callers
        // use or copy it at once. An empty list is stored too, so a column without known names is
        // also asked only once.
        return *known;
    }

    QStringView m_text;
    const QList<GridColumn>& m_columns;
    QLocale m_locale;
    std::vector<Token> m_tokens;
    std::size_t m_at = 0;
    int m_depth = 0;  // of the groups open at the current token
    GridFilterFault m_fault;
    QHash<int, QStringList> m_lookupNames;  // by column, found once per text
};

}  // namespace

namespace GridFilterTextForm {

QString forDisplay(const GridFilter& filter, const QList<GridColumn>& columns, const QLocale& locale)
{
    return Printer{columns, false, locale}.filter(filter);
}

QString forFile(const GridFilter& filter, const QList<GridColumn>& columns)
{
    // Field names and invariant values make this text independent of captions and of the locale in
    // use.
    return Printer{columns, true, QLocale::c()}.filter(filter);
}

// Values are read in the given locale, so it has to be the one the text was written with:
// QLocale::c() for a text from forFile().
ParseResult parse(QStringView text, const QList<GridColumn>& columns, const QLocale& locale)
{
    return Parser(text, columns, locale).run();
}

QString quoted(const QString& word)
{
    // An empty word needs quotes too, or it would leave no token to read back. Quotes inside are
    // doubled below, so 5" pipe is printed as "5"" pipe".
    bool plain = !word.isEmpty() && !isKeyword(word);
    for (const QChar c : word) {
        if (endsWord(c))
            plain = false;
    }
    if (plain)
        return word;
    QString out = word;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

}  // namespace GridFilterTextForm
