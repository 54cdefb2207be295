#pragma once

#include <QString>

// Why an input file could not be read, in the program's two languages: the
// usual causes in its own words, any other in the system's text, which the
// Ukrainian then says is the system's (English) text rather than pass it off
// as part of a Ukrainian sentence. Both name the reason only, not the file.
class ReadFailure final
{
public:
    ReadFailure() = default;

    // After an open or read that failed with this errno.
    static ReadFailure ofErrno(int error);
    static ReadFailure folder();
    static ReadFailure notRegularFile();
    static ReadFailure tooLarge(qint64 size, qint64 maxBytes);
    static ReadFailure grewWhileRead(qint64 maxBytes);

    bool isEmpty() const { return m_english.isEmpty(); }
    const QString& english() const { return m_english; }
    const QString& ukrainian() const { return m_ukrainian; }

private:
    ReadFailure(QString english, QString ukrainian);

    QString m_english;
    QString m_ukrainian;
};
