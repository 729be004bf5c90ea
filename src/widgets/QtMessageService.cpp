#include "widgets/QtMessageService.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>

#include <memory>
#include <utility>

namespace {

QMessageBox* makeBox(QWidget* window, const QString& caption, const QString& text) {
    auto* box = new QMessageBox(window);
    box->setWindowTitle(caption);
    box->setTextFormat(Qt::PlainText);
    box->setText(MessageService::displayText(text));
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

// The answer buttons in Russian, whether or not Qt's own Russian texts are installed.
void russianAnswers(QMessageBox* box) {
    for (const auto& [button, text] :
         {std::pair{QMessageBox::Yes, "Да"}, std::pair{QMessageBox::No, "Нет"},
          std::pair{QMessageBox::Cancel, "Отмена"}})
        if (QAbstractButton* shown = box->button(button))
            shown->setText(QString::fromUtf8(text));
}

} // namespace

QMessageBox* QtMessageService::makeMessageBox(const QString& text) const {
    QMessageBox* box = makeBox(m_window, QStringLiteral("Ссудограф"), text);
    box->setIcon(QMessageBox::NoIcon);
    box->setStandardButtons(QMessageBox::Ok);
    box->setDefaultButton(QMessageBox::Ok);
    return box;
}

QMessageBox* QtMessageService::makeQuestionBox(const QString& text) const {
    QMessageBox* box = makeBox(m_window, QStringLiteral("ВНИМАНИЕ!!!"), text);
    box->setIcon(QMessageBox::Warning);
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    russianAnswers(box);
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return box;
}

QMessageBox* QtMessageService::makeThreeWayBox(const QString& text) const {
    QMessageBox* box = makeQuestionBox(text);
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    russianAnswers(box);
    box->setDefaultButton(QMessageBox::Cancel);
    box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

void QtMessageService::showMessage(const QString& text) {
    const std::unique_ptr<QMessageBox> box(makeMessageBox(text));
    box->exec();
}

bool QtMessageService::askYesNo(const QString& text) {
    const std::unique_ptr<QMessageBox> box(makeQuestionBox(text));
    return box->exec() == QMessageBox::Yes;
}

MessageService::Answer QtMessageService::askYesNoCancel(const QString& text) {
    const std::unique_ptr<QMessageBox> box(makeThreeWayBox(text));
    switch (box->exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}
