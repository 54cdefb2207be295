#pragma once

#include "InputError.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace datagen {

// The small file "SET" beside a set of result files or table streams that
// names what they hold: "synthetic" or "real", on one line. synth writes it,
// pack carries it into its streams (as the build does), and a reader of the
// folder takes a folder without it for real results.
namespace ResultSetMark {

inline constexpr char kFileName[] = "SET";
inline constexpr char kSynthetic[] = "synthetic";
inline constexpr char kReal[] = "real";

// The file's content for a set's name.
QByteArray fileBytes(const QByteArray& setName);

// The set named by the mark in `folder`; kReal when there is none. Empty,
// with `error` set, when the mark names neither set or cannot be read.
std::optional<QByteArray> read(const QString& folder, InputError& error);

}  // namespace ResultSetMark

}  // namespace datagen
