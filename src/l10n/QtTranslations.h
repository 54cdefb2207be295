#pragma once

#include <QString>

// Installs the toolkit's own Ukrainian texts (file dialog, the context menu
// of text fields, standard buttons) into the running application. The
// translation file is looked up in `directory`, by default the toolkit's
// translation folder. Returns false, without a message, when there is no
// application object or the file is missing or unreadable: the viewer then
// shows those texts in English. Number formats and the default locale are
// left as they are.
bool InstallQtTranslations(const QString& directory = QString());
