#include "NameText.h"

#include "Cp1251.h"

namespace datagen::NameText {

namespace {

// U+0098 decodes from the unassigned byte 0x98 but is no character of the
// code page: a name that holds it cannot have come from Windows-1251 text.
constexpr char32_t kUnassigned = 0x98;

bool isControl(char32_t c)
{
    return c < 0x20 || c == 0x7F;
}

QString codePoint(char32_t c)
{
    return QStringLiteral("U+")
           + QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

}  // namespace

InputReason problem(QStringView field, QStringView name)
{
    qsizetype position = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        ++position;
        char32_t c = name[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name[i], name[i + 1]);
            ++i;
        }
        if (isControl(c))
            return {u"%1 has the control character %2 at character %3", u"%1 містить керівний символ %2 на позиції %3",
                    field, codePoint(c), position};
        const bool encodable = c < 0x10000 && c != kUnassigned && Cp1251::encode(name.sliced(i, 1)).has_value();
        if (!encodable)
            return {u"%1 has %2 at character %3, outside Windows-1251",
                    u"%1 містить %2 на позиції %3, поза кодуванням Windows-1251", field, codePoint(c), position};
    }
    return {};
}

}  // namespace datagen::NameText
