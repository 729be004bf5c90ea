// Where the window works, the record it opens at start, its title and the notes of its status
// bar.
#include "app/TForm1.h"

#include <QDir>

namespace {

const QString Title = QStringLiteral("Ссудограф");
// How long a note stays in the status bar.
constexpr int NoteMilliseconds = 8000;

} // namespace

void TForm1::setWorkingFolder(const QString& folder) {
    m_workingFolder = folder;
    if (LPapka) {
        LPapka->setText(QStringLiteral("Папка: ") + QDir::toNativeSeparators(folder));
        LPapka->setToolTip(QStringLiteral("Кредиты сохраняются в папку ") +
                           QDir::toNativeSeparators(folder));
    }
}

void TForm1::startIn(const Catalogue::StartPlace& place) {
    setWorkingFolder(place.folder);
    m_startRecord = place.recordName;
}

void TForm1::openStartRecord() {
    const QString name = std::exchange(m_startRecord, QString());
    if (name.isEmpty())
        return;
    if (const int row = catalogueRow(name); row > 0) {
        // As a click on its row in the catalogue.
        List->setCurrentCell(ListColumn::Name, row);
        const QPoint point = List->cellPoint(ListColumn::Name, row);
        ListMouseUp(this, Qt::LeftButton, Qt::NoModifier, point.x(), point.y());
        return;
    }
    showNote(QStringLiteral("Кредит «") + name + QStringLiteral("» не найден в папке ") +
             QDir::toNativeSeparators(m_workingFolder));
}

void TForm1::updateTitle(bool changed) {
    QString title = Title;
    if (const QString name = EName->text().trimmed(); !name.isEmpty())
        title += QStringLiteral(" — «") + name + QStringLiteral("»");
    if (changed)
        title += QStringLiteral(" *");
    setWindowTitle(title);
}

void TForm1::followLoanInTitle() {
    updateTitle(m_titleMarked);
    if (m_titlePending)
        return;
    m_titlePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_titlePending = false;
            m_titleMarked = LoanChanged();
            updateTitle(m_titleMarked);
        },
        Qt::QueuedConnection);
}

void TForm1::showNote(const QString& text) {
    StatusBar1->showMessage(text, NoteMilliseconds);
}
