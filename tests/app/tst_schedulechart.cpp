// The chart tab: it shows the schedule the grid holds after every build, load and clearing.
#include "app/LoanFieldControls.h"
#include "app/TForm1.h"
#include "app/WorkedExampleLoan.h"
#include "outputs/ScheduleChart.h"
#include "storage/LineCoder.h"
#include "storage/RecordWriter.h"
#include "support/ScriptedMessages.h"
#include "widgets/Guarded.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Pixels of exactly this colour in the chart as its tab shows it.
int pixelsOf(ScheduleChart* chart, const QColor& colour) {
    // The grab renders the chart as its tab shows it, and the RGB32 conversion makes every pixel
    // opaque, so each one compares directly against the opaque colour.rgb() value.
    const QImage image = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour.rgb();
    return count;
}

} // namespace

class ScheduleChartTest : public QObject {
    Q_OBJECT
private slots:
    // Each test gets a new form and message sink, and waits until the window is active so that the
    // simulated mouse clicks reach it.
    void init() {
        m_messages = std::make_unique<ScriptedMessages>();
        m_form = std::make_unique<TForm1>(*m_messages);
        m_form->show();
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }
    // The form is destroyed first because it was built on a reference to the message object.
    void cleanup() {
        m_form.reset();
        m_messages.reset();
    }

    // The chart is a page beside the schedule, as large as the schedule itself.
    void tabBesideTheSchedule() {
        QTabWidget* tabs = m_form->PCGrafik;
        const int index = tabs->indexOf(m_form->TSDiagramma);
        // The chart is the second page of PCGrafik, while the schedule page TSGrafik is current
        // when the window opens.
        QCOMPARE(index, 1);
        QCOMPARE(tabs->tabText(index), QStringLiteral("Диаграмма"));
        QVERIFY(tabs->isTabEnabled(index));
        QCOMPARE(m_form->Diagramma->parentWidget(), m_form->TSDiagramma);
        QCOMPARE(tabs->currentWidget(), m_form->TSGrafik);
        tabs->setCurrentWidget(m_form->TSDiagramma);
        // The size is compared only after the chart page is made current, because a page that has
        // not been shown may not have its final size.
        QCOMPARE(m_form->Diagramma->size(), m_form->TSGrafik->size());
    }

    void followsEveryBuildAndClearing() {
        ScheduleChart* chart = m_form->Diagramma;
        m_form->PCGrafik->setCurrentWidget(m_form->TSDiagramma);
        // The chart has the schedule's own room.
        QTRY_COMPARE(chart->parentWidget()->size(), m_form->TSGrafik->size());
        QVERIFY(chart->width() > 200 && chart->height() > 200);
        QVERIFY(chart->points().isEmpty());
        // Empty, the chart shows the colours in its legend only.
        const int legendPrincipal = pixelsOf(chart, ScheduleChart::PrincipalColour);
        const int legendInterest = pixelsOf(chart, ScheduleChart::InterestColour);
        const int legendDebt = pixelsOf(chart, ScheduleChart::DebtColour);
        QVERIFY(legendPrincipal > 0 && legendInterest > 0 && legendDebt > 0);

        fillWorkedExampleLoan(*m_form);
        QTest::mouseClick(m_form->BBGraf, Qt::LeftButton);
        QCOMPARE(chart->points().size(), 12);
        // The worked example's first row already has one payment taken off, so its debt is
        // 92131.51.
        QCOMPARE(chart->points().front().debt, 92131.51L);
        // The margins require the drawn series to add at least 1000 principal pixels and 100 each
        // of interest and debt beyond the legend.
        QVERIFY(pixelsOf(chart, ScheduleChart::PrincipalColour) > legendPrincipal + 1000);
        QVERIFY(pixelsOf(chart, ScheduleChart::InterestColour) > legendInterest + 100);
        QVERIFY(pixelsOf(chart, ScheduleChart::DebtColour) > legendDebt + 100);

        // With a term of 36 the build gives 36 points, and the last one falls in January 2023 with
        // no debt left.
        m_form->ESrok0->setText(QStringLiteral("36"));
        QTest::mouseClick(m_form->BBGraf, Qt::LeftButton);
        QCOMPARE(chart->points().size(), 36);
        QCOMPARE(chart->points().back().date, QDate(2023, 1, 15));
        QCOMPARE(chart->points().back().debt, 0.0L);

        QTest::mouseClick(m_form->ClearGrafik, Qt::LeftButton);
        QVERIFY(chart->points().isEmpty());
        QCOMPARE(pixelsOf(chart, ScheduleChart::PrincipalColour), legendPrincipal);
        QCOMPARE(pixelsOf(chart, ScheduleChart::DebtColour), legendDebt);
    }

    // Loading a record puts the saved cells back into the grid without a build.
    void followsALoadedRecord() {
        fillWorkedExampleLoan(*m_form);
        QTest::mouseClick(m_form->BBGraf, Qt::LeftButton);
        // The fixed seed 3 makes the written record the same on every run.
        QRandomGenerator random(3);
        QByteArray bytes;
        for (const QString& line :
             Storage::RecordLines(WindowRecord(*m_form), QDate(2024, 3, 1), random))
            bytes += Storage::EncodeLine(line).toLatin1() + "\r\n";
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Кредит.sdg"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();

        // Clearing first means any points seen afterwards can only have come from the load.
        QTest::mouseClick(m_form->ClearGrafik, Qt::LeftButton);
        QVERIFY(m_form->Diagramma->points().isEmpty());
        guarded(&m_form->errors(), m_form.get(), [&] {
            m_form->sharedTextFile().openRead(path);
            m_form->ListLoadData(m_form->List);
        });
        // An empty message list shows the load reported nothing through the guarded call.
        QCOMPARE(m_messages->takeMessages(), QStringList{});
        const QList<Report::SeriesPoint> points = m_form->Diagramma->points();
        QCOMPARE(points.size(), 12);
        QCOMPARE(points[1],
                 (Report::SeriesPoint{QDate(2020, 3, 15), 8008.88L, 876.0L, 84122.63L, false}));
        QVERIFY(m_form->Kopirovat->isEnabled());
    }

private:
    std::unique_ptr<ScriptedMessages> m_messages;
    std::unique_ptr<TForm1> m_form;
};

QTEST_MAIN(ScheduleChartTest)
#include "tst_schedulechart.moc"
