#pragma once

#include "FileReader.h"

#include <QString>

#include <concepts>

namespace datagen {

// Why an input is refused, in the two languages its readers speak: English
// for verktool's standard error, Ukrainian for the viewer's message dialog.
// Both texts are written where the check is made, so that they cannot drift
// apart; %1, %2 … take the same arguments in both.
class InputReason final
{
public:
    InputReason() = default;
    template <typename... Args>
    InputReason(const char16_t* english, const char16_t* ukrainian, const Args&... args)
        : m_english(fill(QString::fromUtf16(english), args...)),
          m_ukrainian(fill(QString::fromUtf16(ukrainian), args...))
    {}
    // A reason whose two texts are made elsewhere.
    static InputReason inBothLanguages(const QString& english, const QString& ukrainian)
    {
        InputReason r;
        r.m_english = english;
        r.m_ukrainian = ukrainian;
        return r;
    }

    const QString& english() const { return m_english; }
    const QString& ukrainian() const { return m_ukrainian; }
    bool isEmpty() const { return m_english.isEmpty(); }

private:
    static QString text(const QString& s) { return s; }
    static QString text(QStringView s) { return s.toString(); }
    static QString text(const char16_t* s) { return QString::fromUtf16(s); }
    template <std::integral N>
    static QString text(N n)
    {
        return QString::number(n);
    }
    template <typename... Args>
    static QString fill(const QString& pattern, const Args&... args)
    {
        if constexpr (sizeof...(Args) == 0)
            return pattern;
        else
            return pattern.arg(text(args)...);
    }

    QString m_english;
    QString m_ukrainian;
};

// Why an input file was refused: the file, the line (1-based; 0 when the
// whole file is meant) and the reason, for the user to fix the file; or why
// it could not be read.
struct InputError
{
    QString file;
    int line = 0;
    InputReason reason;
    bool unreadable = false;  // the file could not be read at all, rather than refused

    // A file that could not be read: the English names the file itself, the
    // Ukrainian gives the reason only, for toUkrainianString to name the file.
    static InputError unreadableFile(const QString& path, const ReadFailure& failure)
    {
        return {path, 0, InputReason::inBothLanguages(FileReader::describe(path, failure), failure.ukrainian()), true};
    }

    QString toString() const
    {
        if (unreadable)
            return reason.english();  // names the file itself
        return line > 0 ? QStringLiteral("%1:%2: %3").arg(file, QString::number(line), reason.english())
                        : QStringLiteral("%1: %2").arg(file, reason.english());
    }

    // The same in Ukrainian, for the viewer: the file, the line, the reason.
    QString toUkrainianString() const
    {
        if (unreadable)
            return QStringLiteral("Не вдалося прочитати файл %1: %2").arg(file, reason.ukrainian());
        return line > 0 ? QStringLiteral("Файл %1, рядок %2: %3").arg(file, QString::number(line), reason.ukrainian())
                        : QStringLiteral("Файл %1: %2").arg(file, reason.ukrainian());
    }
};

}  // namespace datagen
