#pragma once

#include <QString>

namespace datagen {

// The source data files (territories.tsv, school-types.tsv, settlements.tsv):
// the default input of synth and pack.
namespace SourceData {

// The program's data folder, found relative to the running executable, the
// same way in an installed tree and in the build tree (where the build puts a
// copy of data/ beside verktool): the program works from any current folder
// and never reads the source tree.
QString folder();

// The files in `dataFolder` (folder() for the program's own).
QString territories(const QString& dataFolder);
QString schoolTypes(const QString& dataFolder);
QString settlements(const QString& dataFolder);

}  // namespace SourceData

}  // namespace datagen
