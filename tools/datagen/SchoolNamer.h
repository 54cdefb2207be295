#pragma once

#include <QString>

#include <vector>

namespace datagen {

// Builds school names the way Ukrainian schools are named: the settlement's
// adjective, the kind of school, its number, an honorary name, its profile
// and the council that owns it — "Барська загальноосвітня школа І-ІІІ
// ступенів №1 Барської районної ради Вінницької області".
class SchoolNamer final
{
public:
    // One way to call a school of a type: the noun phrase, its grammatical
    // gender (the settlement's adjective agrees with it), whether a profile
    // follows, and how often the form occurs.
    struct Form
    {
        int typeId;
        bool masculine;
        const char16_t* phrase;
        bool withProfile;
        int weight;
    };

    struct Parts
    {
        QString adjective;  // feminine; empty where the owner names the place (a capital's district)
        const Form* form = nullptr;
        int number = 0;   // 0: no number
        QString honoree;  // "імені Тараса Шевченка", or empty
        QString profile;  // "з поглибленим вивченням англійської мови", or empty
        QString owner;    // "Барської районної ради Вінницької області"
    };

    static QString compose(const Parts& parts);

    static std::vector<const Form*> forms(int typeId);
    static const std::vector<QString>& honorees();
    // What an in-depth school (type 3) teaches in depth: "англійської мови".
    static const std::vector<QString>& studyAreas();
    // "з поглибленим вивченням англійської мови" (and of a second area).
    static QString profile(const QString& area, const QString& secondArea = {});
};

}  // namespace datagen
