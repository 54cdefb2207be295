#include "TableResources.h"
#include "ViewerStartup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return runViewer(app, TableResources::embedded());
}
