/*
 * Forms Ukrainian adjectives from place names and declines them by swapping endings.
 * feminineAdjective looks in a table of exceptions first, then tries suffix rules from the
 * specific to the general, and leaves the remaining consonant and soft-sign endings to fromStem.
 * It returns an empty string when no rule applies, so a caller has to check for that. The other
 * functions change gender or case by the ending alone and return text they do not recognize
 * unchanged.
 */
#include "PlaceNames.h"

#include <QHash>

namespace datagen::PlaceNames {

namespace {

// Names whose adjective no suffix rule gives: compounds of an adjective and a
// noun, and forms that insert or change a sound.
const QHash<QString, QString>& irregular()
{
    // Built once, on the first call. Keys must match exactly, including case and spaces, which is
    // why Євпаторія stands here under two spellings.
    static const QHash<QString, QString> table = {
        {QStringLiteral("Жовті Води"), QStringLiteral("Жовтоводська")},
        {QStringLiteral("Кривий Ріг"), QStringLiteral("Криворізька")},
        {QStringLiteral("Красний Лиман"), QStringLiteral("Краснолиманська")},
        {QStringLiteral("Біла Церква"), QStringLiteral("Білоцерківська")},
        {QStringLiteral("Красний Луч"), QStringLiteral("Краснолуцька")},
        {QStringLiteral("Новий Розділ"), QStringLiteral("Новороздільська")},
        {QStringLiteral("Гола Пристань"), QStringLiteral("Голопристанська")},
        {QStringLiteral("Нова Каховка"), QStringLiteral("Новокаховська")},
        {QStringLiteral("Старий Крим"), QStringLiteral("Старокримська")},
        {QStringLiteral("Запоріжжя"), QStringLiteral("Запорізька")},
        {QStringLiteral("Ялта"), QStringLiteral("Ялтинська")},
        {QStringLiteral("Дубно"), QStringLiteral("Дубенська")},
        {QStringLiteral("Ромни"), QStringLiteral("Роменська")},
        {QStringLiteral("Лубни"), QStringLiteral("Лубенська")},
        {QStringLiteral("Шостка"), QStringLiteral("Шосткинська")},
        {QStringLiteral("Брянка"), QStringLiteral("Брянківська")},
        {QStringLiteral("Ровеньки"), QStringLiteral("Ровеньківська")},
        {QStringLiteral("Рубіжне"), QStringLiteral("Рубіжанська")},
        {QStringLiteral("Сніжне"), QStringLiteral("Сніжнянська")},
        {QStringLiteral("Антрацит"), QStringLiteral("Антрацитівська")},
        {QStringLiteral("Яремче"), QStringLiteral("Яремчанська")},
        {QStringLiteral("Добропілля"), QStringLiteral("Добропільська")},
        {QStringLiteral("Полонне"), QStringLiteral("Полонська")},
        {QStringLiteral("Саки"), QStringLiteral("Сакська")},
        {QStringLiteral("Судак"), QStringLiteral("Судацька")},
        {QStringLiteral("Керч"), QStringLiteral("Керченська")},
        {QStringLiteral("Алушта"), QStringLiteral("Алуштинська")},
        {QStringLiteral("Евпаторія"), QStringLiteral("Євпаторійська")},
        {QStringLiteral("Євпаторія"), QStringLiteral("Євпаторійська")},
        {QStringLiteral("Феодосія"), QStringLiteral("Феодосійська")},
        {QStringLiteral("Київ"), QStringLiteral("Київська")},
        {QStringLiteral("Ізмаїл"), QStringLiteral("Ізмаїльська")},
        {QStringLiteral("Чорнобиль"), QStringLiteral("Чорнобильська")},
        {QStringLiteral("Прип'ять"), QStringLiteral("Прип'ятська")},
        {QStringLiteral("Орджонікідзе"), QStringLiteral("Орджонікідзевська")},
        {QStringLiteral("Стрий"), QStringLiteral("Стрийська")},
        {QStringLiteral("Буча"), QStringLiteral("Бучанська")},
        {QStringLiteral("Лозова"), QStringLiteral("Лозівська")},
    };
    return table;
}

bool isVowel(QChar c)
{
    // The soft sign and the apostrophe count as vowels here, while й does not. Callers that want
    // to let a soft sign through must exempt it themselves.
    static const QString vowels = QStringLiteral("аеєиіїоуюяь'");
    return vowels.contains(c);
}

// The adjective of a stem that ends in a consonant: the suffix -ськ- with the
// sound changes before it (г, ж, з → з; к, ц, ч → ц; с and ш merge).
QString fromStem(QString stem)
{
    // A single letter is too short to be a stem; the empty result passes through to the caller as
    // "no adjective".
    if (stem.size() < 2)
        return {};
    const QChar last = stem.back();
    if (QStringLiteral("гжз").contains(last)) {
        stem.chop(1);
        return stem + QStringLiteral("зька");
    }
    // The final consonant is replaced, not kept: Кременчук loses its к and becomes Кременчуцька.
    if (QStringLiteral("кцч").contains(last)) {
        stem.chop(1);
        return stem + QStringLiteral("цька");
    }
    // The stem's last letter merges with the с of the suffix, so Одес gives Одеська, with one с.
    if (last == u'с' || last == u'ш') {
        stem.chop(1);
        return stem + QStringLiteral("ська");
    }
    // Three outcomes: after ц the sign stays and only "ка" is added (Кременець, Кременецька);
    // after л it stays before the full suffix (Тернопіль, Тернопільська); otherwise it is dropped
    // (Умань, Уманська).
    if (last == u'ь') {
        if (stem.endsWith(QStringLiteral("ць")))
            return stem + QStringLiteral("ка");
        if (!stem.endsWith(QStringLiteral("ль")))
            stem.chop(1);
        return stem + QStringLiteral("ська");
    }
    // A hard л is softened before the suffix: Ямпіл becomes Ямпільська.
    if (last == u'л')
        return stem + QStringLiteral("ьська");
    if (isVowel(last) && last != u'й')
        return {};
    return stem + QStringLiteral("ська");
}

}  // namespace

QString feminineAdjective(const QString& placeName)
{
    // The table comes before every rule because it also holds names the rules would refuse, such
    // as Біла Церква with its space, or get wrong: Шостка would become Шостська.
    const auto known = irregular().constFind(placeName);
    if (known != irregular().constEnd())
        return *known;
    if (placeName.contains(QLatin1Char(' ')) || placeName.size() < 3)
        return {};
    const QString& n = placeName;
    auto endsWith = [&n](const char16_t* s) { return n.endsWith(QStringView(s)); };
    auto cut = [&n](qsizetype k) { return n.left(n.size() - k); };

    // Names that are already adjectives only change gender: Хмельницький becomes Хмельницька. This
    // has to precede the test for "ий", which refuses such endings.
    if (endsWith(u"ський") || endsWith(u"цький") || endsWith(u"зький"))
        return cut(2) + QStringLiteral("а");
    if (endsWith(u"ське") || endsWith(u"цьке") || endsWith(u"зьке"))
        return cut(1) + QStringLiteral("а");
    if (endsWith(u"ськ") || endsWith(u"цьк") || endsWith(u"зьк"))
        return n + QStringLiteral("а");
    if (endsWith(u"ий") || endsWith(u"ій"))
        return {};  // adjectival names ("Веселий") take other forms
    if (endsWith(u"ще"))
        return n + QStringLiteral("нська");
    // Must stand before the "не" rule, which also matches these names and would add a second
    // suffix syllable.
    if (endsWith(u"нне"))
        return cut(2) + QStringLiteral("ська");
    if (endsWith(u"не"))
        return n + QStringLiteral("нська");
    // The о of the ending turns into і: Свердлове loses three letters and becomes Свердлівська.
    if (endsWith(u"ове"))
        return cut(3) + QStringLiteral("івська");
    if (endsWith(u"еве") || endsWith(u"єве"))
        return cut(1) + QStringLiteral("ська");
    // Must come before the general "а" rule: Горлівка gives Горлівська here, but there the stem
    // Горлівк would become Горлівцька.
    if (endsWith(u"ка"))
        return cut(2) + QStringLiteral("ська");
    // An е is inserted before the ц: Чернівці becomes Чернівецька.
    if (endsWith(u"ці"))
        return cut(2) + QStringLiteral("ецька");
    if (endsWith(u"чі"))
        return cut(2) + QStringLiteral("цька");
    if (endsWith(u"ки"))
        return cut(2) + QStringLiteral("цька");
    if (endsWith(u"ця"))
        return cut(1) + QStringLiteral("ька");
    if (endsWith(u"ія"))
        return cut(1) + QStringLiteral("йська");
    if (endsWith(u"я")) {
        // The length check above guarantees that this letter exists. After a consonant no rule is
        // known, so the result is empty.
        const QChar before = n[n.size() - 2];
        return isVowel(before) ? cut(1) + QStringLiteral("йська") : QString();
    }
    // Plural and feminine endings are cut to the bare stem: Суми gives Сум and then Сумська. A
    // vowel before the ending leaves no usable stem.
    if (endsWith(u"а") || endsWith(u"и")) {
        const QString stem = cut(1);
        return isVowel(stem.back()) ? QString() : fromStem(stem);
    }
    // The soft sign is exempted because isVowel accepts it, yet names such as Умань must reach
    // fromStem.
    if (isVowel(n.back()) && n.back() != u'ь')
        return {};
    return fromStem(n);
}

QString masculineOf(const QString& feminine)
{
    // Полтавська becomes Полтавський. Text without the final "а", an empty string included, comes
    // back as it is, so a masculine form passes through unharmed.
    return feminine.endsWith(u'а') ? feminine.left(feminine.size() - 1) + QStringLiteral("ий") : feminine;
}

QString feminineOf(const QString& masculine)
{
    return masculine.endsWith(QStringLiteral("ий")) ? masculine.left(masculine.size() - 2) + QStringLiteral("а")
                                                    : masculine;
}

QString genitiveFeminine(const QString& feminine)
{
    return feminine.endsWith(u'а') ? feminine.left(feminine.size() - 1) + QStringLiteral("ої") : feminine;
}

QString genitiveMasculine(const QString& masculine)
{
    if (masculine.endsWith(QStringLiteral("ий")))
        return masculine.left(masculine.size() - 2) + QStringLiteral("ого");
    // The soft ending keeps its softness in the genitive, hence "ього" where the hard one takes
    // "ого".
    if (masculine.endsWith(QStringLiteral("ій")))
        return masculine.left(masculine.size() - 2) + QStringLiteral("ього");
    return masculine;
}

QString regionGenitive(const QString& regionName)
{
    // Both the adjective and the noun decline here, and the name lacks the ending handled below,
    // so it is matched whole.
    if (regionName == QStringLiteral("Автономна Республіка Крим"))
        return QStringLiteral("Автономної Республіки Крим");
    // The leading space belongs to the suffix, so the adjective is left clean for
    // genitiveFeminine: Київська область becomes Київської області.
    const QString suffix = QStringLiteral(" область");
    if (regionName.endsWith(suffix))
        return genitiveFeminine(regionName.left(regionName.size() - suffix.size())) + QStringLiteral(" області");
    return regionName;
}

}  // namespace datagen::PlaceNames
