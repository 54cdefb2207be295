#pragma once

#include <QString>

namespace datagen {

// Adjective forms of Ukrainian place names, as school and council names use
// them: "Вінниця" → "Вінницька" → "Вінницької", "Барський" → "Барської".
namespace PlaceNames {

// The feminine adjective of a settlement's name ("Жмеринка" → "Жмеринська",
// "Іллінці" → "Іллінецька", "Кривий Ріг" → "Криворізька"); empty when no
// rule of ours gives a form we trust.
QString feminineAdjective(const QString& placeName);

// "Барська" → "Барський"; "Барський" → "Барська".
QString masculineOf(const QString& feminine);
QString feminineOf(const QString& masculine);

// Genitive singular: "Барська" → "Барської", "Голосіївський" → "Голосіївського".
QString genitiveFeminine(const QString& feminine);
QString genitiveMasculine(const QString& masculine);

// "Вінницька область" → "Вінницької області"; "Автономна Республіка Крим" →
// "Автономної Республіки Крим".
QString regionGenitive(const QString& regionName);

}  // namespace PlaceNames

}  // namespace datagen
