#pragma once

#include "GridFixtures.h"
#include "GridFonts.h"
#include "SubjectGrid.h"
#include "TDataSource.h"
#include "TMemTable.h"
#include "TStyleRepository.h"
#include "view/GridView.h"

#include <QApplication>
#include <QPalette>
#include <QString>
#include <QTest>

#include <memory>

// A subject grid over a few schools, on screen at a given size, for the
// export's tests and the workbooks the read-back checks open. The desktop
// colours are fixed so that the checks know them.
class ExportFixture final
{
public:
    static constexpr QColor kWindow{255, 255, 255};
    static constexpr QColor kButtonFace{240, 240, 240};
    static constexpr QColor kButtonShadow{160, 160, 160};

    // Row 0 holds 28.5714 and a 1,258; row 2 a missing percentage and a type
    // the type table lacks; rows 3 and 4 names of 127 and 128 characters.
    static std::vector<GridFixtures::Result> schools()
    {
        return {
            {"Ліцей №1", 9, 1258, {285714, 0, 1000000, 123450, 123449, 50, 0, 0, 0, 999999}},
            {"Гімназія «Світоч»", 8, 31, {100000, 200000}},
            {"Середня школа №2", 7, 7, {10000}, "0100000003", "0100000000", 1u << 4},
            {nullptr, 1, 12, {}},
            {nullptr, 3, 40, {}},
        };
    }
    static QString longName(int length)
    {
        QString name = QStringLiteral("Школа ");
        while (name.size() < length)
            name += QStringLiteral("імені Тараса Шевченка ");
        return name.left(length);
    }

    // Sets the desktop colours the checks expect; once per process.
    static void prepareApplication()
    {
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::Base, kWindow);
        palette.setColor(QPalette::Text, Qt::black);
        palette.setColor(QPalette::Button, kButtonFace);
        palette.setColor(QPalette::Dark, kButtonShadow);
        QApplication::setPalette(palette);
        QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
        GridFonts::install();
    }

    ExportFixture()
        : m_types(QStringLiteral("mdSCType"), GridFixtures::typeFields()),
          m_schools(QStringLiteral("mdMAT"), GridFixtures::resultFields()), m_typeSource(&m_types),
          m_schoolSource(&m_schools)
    {
        GridFixtures::loadTypes(m_types, GridFixtures::someTypes());
        std::vector<GridFixtures::Result> rows = schools();
        const QByteArray name127 = longName(127).toUtf8();
        const QByteArray name128 = longName(128).toUtf8();
        rows[3].name = name127.constData();
        rows[4].name = name128.constData();
        GridFixtures::load(m_schools, rows);
        m_grid = std::make_unique<SubjectGrid>(TStyleRepository::standard(), &m_typeSource, true);
    }

    SubjectGrid& grid() { return *m_grid; }
    GridView& view() { return m_grid->view(); }

    void showBound(QSize size)
    {
        m_grid->bind(&m_schoolSource);
        show(size);
    }
    void showDetached(QSize size)
    {
        m_grid->setBand0Caption(QStringLiteral("Район/Місто"));
        show(size);
    }

private:
    void show(QSize size)
    {
        m_grid->resize(size);
        m_grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
        QApplication::processEvents();
    }

    TMemTable m_types;
    TMemTable m_schools;
    TDataSource m_typeSource;
    TDataSource m_schoolSource;
    std::unique_ptr<SubjectGrid> m_grid;
};
