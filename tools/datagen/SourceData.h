#pragma once

#include <QString>

namespace datagen {

// The project's data folder (territories.tsv, school-types.tsv,
// settlements.tsv): the default source of synth and pack.
namespace SourceData {

QString folder();
QString territories();
QString schoolTypes();
QString settlements();

}  // namespace SourceData

}  // namespace datagen
