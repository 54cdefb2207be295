/*
 * Builds window titles and takes them apart again. ofBuiltIn and ofFolder begin with
 * programCaption, which markOf strips to find the mark. printTitle puts that mark after the
 * subject and territory.
 */
#include "WindowCaption.h"

#include "FolderDataSet.h"

namespace {

QString programCaption()
{
    return QStringLiteral("Результати ВЕРК 2012");
}

QString synthetic()
{
    return QStringLiteral(" (синтетичні дані)");
}

}  // namespace

QString WindowCaption::ofBuiltIn(TableResources::Set set)
{
    return set == TableResources::Set::Real ? programCaption() : programCaption() + synthetic();
}

QString WindowCaption::ofFolder(const FolderDataSet& set)
{
    const QString caption = programCaption() + QStringLiteral(" — ") + set.folder();
    return set.set() == TableResources::Set::Synthetic ? caption + synthetic() : caption;
}

QString WindowCaption::markOf(const QString& windowTitle)
{
    const QString program = programCaption();
    // A title with another beginning has no mark; trimming drops the separating space.
    return windowTitle.startsWith(program) ? windowTitle.mid(program.size()).trimmed() : QString();
}

QString WindowCaption::printTitle(const QString& subject, const QString& territory, const QString& windowTitle)
{
    const QString mark = markOf(windowTitle);
    // Both values go in at once, so a %2 inside the subject stays as text.
    const QString title = QStringLiteral("%1 — %2").arg(subject, territory);
    return mark.isEmpty() ? title : title + QLatin1Char(' ') + mark;
}
