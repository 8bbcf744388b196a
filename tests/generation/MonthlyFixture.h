#pragma once

// What the tests of the monthly files share: an installation (GenerationTest)
// with the run state of a monthly run of 2016 set as the run sets it before
// its writers (the health fund, entity 3, organ 03 and unit 01 on the window,
// June unless a test chooses another month), the municipality's organ table,
// rows put into the database column by column, and the expected-line helpers
// of the planning tests (fields typed from the court's layouts).

#include "PlanningFixture.h"

#include <QVariant>
#include <utility>
#include <vector>

namespace gentest {

// Column values of one row to insert.
using Row = std::vector<std::pair<const char*, QVariant>>;

class MonthlyTest : public PlanningTest
{
protected:
    static constexpr int kFundo = 3;

    void SetUp() override
    {
        PlanningTest::SetUp();
        monthly(6);
    }

    // The run state of the month for the entity, with the organ and unit
    // typed on the window and every built monthly file ticked.
    void monthly(int month, int entity = kFundo, const QString& orgao = QStringLiteral("03"),
                 const QString& unidade = QStringLiteral("01"))
    {
        prepareMonthly(entity, month);
        m_host.orgao = orgao;
        m_host.unidade = unidade;
        writeOrgans({{QStringLiteral("1"), QStringLiteral("1")},
                     {QStringLiteral("2"), QStringLiteral("2")},
                     {QStringLiteral("3"), QStringLiteral("10")}});
    }

    // Inserts one row; values are bound, never pasted.
    void insert(const char* table, const Row& row)
    {
        QStringList columns;
        QStringList marks;
        QVariantList values;
        for (const auto& [column, value] : row) {
            columns.append(QString::fromLatin1(column));
            marks.append(QStringLiteral("?"));
            values.append(value);
        }
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(QString::fromLatin1(table), columns.join(u','), marks.join(u',')),
             values);
    }

    // Runs the writer of the code as the monthly run calls it.
    void run(const char* code) { m_engine->runWriter(GenerationType::Balancete, QString::fromLatin1(code)); }
    // The name of a monthly file with the month's suffix ("UOC0616.TXT").
    QString monthlyName(const char* code) const
    {
        return QString::fromLatin1(code) + m_engine->context().MesAno + QStringLiteral(".TXT");
    }

    static QString today() { return QDate::currentDate().toString(QStringLiteral("ddMMyyyy")); }
};

} // namespace gentest
