#pragma once

#include "calc/InputCheck.h"
#include "catalogue/RecordFolder.h"
#include "catalogue/StartPlace.h"
#include "core/MessageService.h"
#include "core/SpinnerStep.h"
#include "core/Version.h"
#include "loan/GridColumns.h"
#include "outputs/ExportDialogs.h"
#include "storage/RecordFormat.h"
#include "storage/SharedTextFile.h"
#include "widgets/Guarded.h"
#include "widgets/TCategoryPanel.h"
#include "widgets/TDatePicker.h"
#include "widgets/TEdit.h"
#include "widgets/TLinkLabel.h"
#include "widgets/TStatusBar.h"
#include "widgets/TStringGridView.h"
#include "widgets/TUpDown.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>

#include <array>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <span>

class QPainter;
class ScheduleChart;

// The program's one window. Its named controls hold all loan data: every handler reads and
// writes the loan through them and converts texts to numbers at each use.
//
// Every control is a public member named as the control is; its objectName is the same name.
// Handlers take the control that raised the event (sender) first, then the event's arguments:
//   clicks:           void XClick(QObject* sender)
//   key typed:        void XKeyPress(QObject* sender, QChar& key)
//                     (set key to QChar() to refuse it, to another character to replace it)
//   up-down click:    void UD...Click(QObject* sender, UpDownDirection direction)
//   cell selection:   void XSelectCell(QObject* sender, int col, int row, bool& canSelect)
//   editor text:      void XGetEditText(QObject* sender, int col, int row, QString& value)
//   cell painting:    void XDrawCell(QObject* sender, int col, int row, const QRect& rect,
//                                    QPainter& painter)   (after the grid's default painting)
//   status panel:     void StatusDrawPanel(QObject* sender, int panel, const QRect& rect,
//                                          QPainter& painter)
//   mouse released:   void XMouseUp(QObject* sender, Qt::MouseButton button,
//                                   Qt::KeyboardModifiers shift, int x, int y)
//   mouse activation: void ListMouseActivate(QObject* sender, Qt::MouseButton button)
// Grid coordinates are (column, row) from 0 with the header row 0 included; mouse points are
// in the grid widget's own coordinates. Every call from Qt runs through guarded() with the
// window's error handler, which the window hands to its controls and which reports through
// Error.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // The window with the program's own message boxes, shown over this window.
    explicit TForm1(QWidget* parent = nullptr);
    // The window with the given message boxes (tests pass scripted ones); they must outlive
    // the window.
    explicit TForm1(MessageService& messages, QWidget* parent = nullptr);
    ~TForm1() override;

    MessageService& messages() { return m_messages; }
    // The one file object through which record files are read and written; the error hook
    // closes it when an error interrupts the operation that had it open.
    SharedTextFile& sharedTextFile() { return m_sharedTextFile; }

    // The layout of the record file read last: reset to the older layout by FormActivate, set
    // by every reader of record files.
    Storage::RecordLayout RecordLayoutIndicator = Storage::RecordLayout::Older;
    ErrorHandler& errors() { return m_errors; }

    // The control that shows a loan field (its objectName is the field's control name); see
    // app/LoanFieldControls.h for the values that go into it and come out of it.
    QWidget* loanFieldControl(Loan::Field field) const {
        return m_loanFieldControls[static_cast<size_t>(field)];
    }

    // The working folder, which holds the record files: the process's current directory when
    // the window is created, unless startIn names another. The window shows it in LPapka.
    const QString& workingFolder() const { return m_workingFolder; }
    void setWorkingFolder(const QString& folder);

    // The short program version ("1.3"), written into every saved record; set by FormActivate
    // from the program file's version information, which it reads only the first time.
    QString ProgVersion;

    // ---- Start-up and the error hook (TForm1.cpp) ----
    void FormCreate(QObject* sender);
    // The report of the window's error handler: every exception that no handler caught.
    void Error(QObject* sender, std::exception_ptr error);

    // ---- Where it works, its title, its notes (Form1Start.cpp) ----
    // Works in the place's folder, and loads the place's record (when it names one) once the
    // first activation has read the catalogue. Called before the window is shown.
    void startIn(const Catalogue::StartPlace& place);
    // "Ссудограф — «name»" for the loan named in EName, "Ссудограф" without a name; changed
    // puts the mark of unsaved changes into the title.
    void updateTitle(bool changed = false);
    // The title follows the loan: the name at once, the mark of unsaved changes (LoanChanged)
    // once the events of a change have run, so that a rebuild of many cells compares once.
    void followLoanInTitle();
    // A short note in the status bar, such as what a save, deletion or export wrote; it goes
    // after a few seconds.
    void showNote(const QString& text);

    // ---- Keyboard (Form1Keyboard.cpp) ----
    // Tab order, shortcuts, mnemonics and their tooltips; the wheel over a control without the
    // focus scrolls the form instead of changing the control.
    void setUpKeyboard();
    QAction* ASave = nullptr;         // Ctrl+S
    QAction* ABuild = nullptr;        // F5, Ctrl+Enter
    QAction* ADeleteRecord = nullptr; // Delete in the catalogue
    QAction* ALoadRecord = nullptr;   // Enter in the catalogue

    // ---- Activation (Form1Catalogue.cpp) ----
    // Runs once when the window first becomes active; other handlers call it directly.
    void FormActivate(QObject* sender);
    // MyVersion(fileName) and CutVersion(fileVersion): see core/Version.h.

    // ---- Option switches (Form1Switches.cpp) ----
    void StrahNoClick(QObject* sender);
    void StrahYesVKredClick(QObject* sender);
    void StrahYesNoKredClick(QObject* sender);
    void SMSNoClick(QObject* sender);
    void SMSYesVKredClick(QObject* sender);
    void SMSYesNoKredClick(QObject* sender);
    void CSubbClick(QObject* sender);
    void CVoskClick(QObject* sender);
    void EPereSelect(QObject* sender);
    void EVidCredClick(QObject* sender);
    // The hint of "Тип кредита" describes the type selected: after the user's choice, a load
    // and a clearing alike.
    void ETipSelect(QObject* sender);
    void CategoryPanelGroupClose();

    // The first payment date follows a new issue date (one month after it) while it is still
    // the date it followed from or not after the old issue date; a date the user set stays.
    void EDataVydachiChange(QObject* sender, QDate issued);

    // ---- Schedule (Form1Schedule.cpp) ----
    void BBGrafClick(QObject* sender);
    // Fits the first rate EProcent0 to the first payment typed into DopSumm, rebuilds the
    // schedule with it and tells what it found.
    void BPodborClick(QObject* sender);
    void GrafikClear(QObject* sender);
    void GrafikClearFull(QObject* sender);
    void ClearGrafikClick(QObject* sender);
    // Status panel 2: the full cost of credit (ПСК) of the schedule shown, of these loan fields.
    void ShowPsk(const Loan::FieldValues& values);
    void GrafikSelectCell(QObject* sender, int col, int row, bool& canSelect);
    void GrafikMouseUp(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                       int y);
    void DosPlatGetEditText(QObject* sender, int col, int row, QString& value);
    void DosPlatSelectCell(QObject* sender, int col, int row, bool& canSelect);
    void AddDosPlatClick(QObject* sender);
    void ClearDosPlatClick(QObject* sender);
    void ZapolnitSummu(QObject* sender);

    // ---- Input filters and spinners (Form1Filters.cpp) ----
    void SrokKeyPress(QObject* sender, QChar& key);
    void EProcentRiska0KeyPress(QObject* sender, QChar& key);
    void SummKeyPress(QObject* sender, QChar& key);
    void SMemoKeyPress(QObject* sender, QChar& key);
    // The rate spinners, one for each decimal place of the three rate fields, are built,
    // wired and handled from this one table.
    struct RateSpinner {
        const char* name; // the member's name, and the control's objectName
        TUpDown* TForm1::*control;
        TEdit* TForm1::*field; // the rate field it steps
        long double step;      // its place value
        SpinnerStep::LowerBound bound;
    };
    static std::span<const RateSpinner> RateSpinners();
    // A click on any rate spinner: steps its field by its place value.
    void UDProcentClick(QObject* sender, UpDownDirection direction);

    // ---- Grid presentation and status line (Form1Presentation.cpp) ----
    void GrafikDrawCell(QObject* sender, int col, int row, const QRect& rect, QPainter& painter);
    void DosPlatDrawCell(QObject* sender, int col, int row, const QRect& rect, QPainter& painter);
    void AutoSizeCol(TStringGridView* grid, int column);
    void AutoSizeCols(TStringGridView* grid);
    // Column 0 fitted with AutoSizeCol, every further column as wide as its header text + 5.
    void FitColumnsToHeaders(TStringGridView* grid);
    void StatusDrawPanel(QObject* sender, int panel, const QRect& rect, QPainter& painter);
    void MailToClick(QObject* sender);

    // ---- Saving (Form1Save.cpp) ----
    void BSaveClick(QObject* sender);
    // Whether the loan in the window differs from the record as it was last loaded, saved or
    // cleared: any field, the early payments, the schedule.
    bool LoanChanged() const;
    // Before a changed loan is replaced (closing, clearing, another catalogue row, the finished
    // loans switch): asks "Сохранить изменения в кредите «X»?". True when the caller may go on:
    // nothing changed, "Нет", or "Да" and the loan has been saved; false on "Отмена" or when
    // the save did not go through.
    bool AskToSaveChanges(QObject* sender);

    // ---- Loading (Form1Loading.cpp) ----
    // Puts the record open in the shared text file into the window. False when the record
    // cannot be read to its end (its message has been shown).
    bool ListLoadData(QObject* sender);

    // ---- Clearing (Form1Clearing.cpp) ----
    // Empties the name, then clears the loan fields.
    void BClearDataClick(QObject* sender);
    // Puts every loan field except the name into its empty state and disables saving.
    void ClearData(QObject* sender);

    // ---- Record catalogue, its commands and the upcoming payments (Form1Catalogue.cpp) ----
    void ListMouseUp(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                     int y);
    void ListMouseActivate(QObject* sender, Qt::MouseButton button);
    void HideCredClick(QObject* sender);
    void DelRecClick(QObject* sender);
    // Empties the upcoming payments completely, their header row included.
    void ClearDataPlatejaClick(QObject* sender);

    // ---- Schedule export and chart (Form1Export.cpp) ----
    // Enables the items of PopGrafik when the grid holds a finished schedule.
    void PopGrafikPopup(QObject* sender);
    void KopirovatClick(QObject* sender);
    void SohranitCSVClick(QObject* sender);
    void PechatClick(QObject* sender);
    void SohranitPDFClick(QObject* sender);
    // The file and print dialogs of the export commands; tests replace them.
    ExportDialogs exportDialogs;

    // ---- Controls ----
    // Notes after saving, deleting and exporting; the working folder on its right.
    QStatusBar* StatusBar1 = nullptr;
    QLabel* LPapka = nullptr;
    QWidget* PanelLeft = nullptr;
    QWidget* PanelLeftRight = nullptr;
    QWidget* PanelLeftLeft = nullptr;
    QWidget* PanelRight = nullptr;
    QSplitter* SplitterMain = nullptr; // between PanelLeft and PanelRight
    QMenu* PopMenu = nullptr;
    QAction* DelRec = nullptr;

    // Schedule area.
    TStatusBar* Status = nullptr;
    QTabWidget* PCGrafik = nullptr; // the schedule and its chart
    QWidget* TSGrafik = nullptr;
    TStringGridView* Grafik = nullptr;
    QPushButton* ClearGrafik = nullptr;
    QPushButton* BBGraf = nullptr;
    QMenu* PopGrafik = nullptr; // popup menu of Grafik
    QAction* Kopirovat = nullptr;
    QAction* SohranitCSV = nullptr;
    QAction* Pechat = nullptr;
    QAction* SohranitPDF = nullptr;

    // Lists.
    QTabWidget* PCSpiski = nullptr;
    QWidget* TS1 = nullptr;
    TStringGridView* List = nullptr;
    QCheckBox* HideCred = nullptr;
    QWidget* TS2 = nullptr;
    TStringGridView* DataPlateja = nullptr;
    QLabel* LOplatit = nullptr;
    QWidget* TS3 = nullptr;
    QLabel* Label1 = nullptr;
    QWidget* TSDiagramma = nullptr;
    ScheduleChart* Diagramma = nullptr;

    // Record editor.
    QLabel* LName = nullptr;
    TEdit* EName = nullptr;
    QPushButton* BSave = nullptr;
    QPushButton* BClearData = nullptr;
    QProgressBar* Progress = nullptr;
    QTabWidget* PCCredaIVklada = nullptr;
    QWidget* TSCredit = nullptr;
    TCategoryPanelGroup* CategoryPanelGroup1 = nullptr;
    QWidget* TSVklad = nullptr;
    QLabel* Label2 = nullptr;
    TCategoryPanel* CategoryPanel1 = nullptr;
    TCategoryPanel* CategoryPanel2 = nullptr;
    TCategoryPanel* CategoryPanel3 = nullptr;
    TCategoryPanel* CategoryPanel4 = nullptr;
    TCategoryPanel* CategoryPanel5 = nullptr;

    // "Параметры".
    QLabel* LData = nullptr;
    TDatePicker* EDataVydachi = nullptr;
    QLabel* LCreditor = nullptr;
    QComboBox* ECreditor = nullptr;
    QLabel* LVidCred = nullptr;
    QComboBox* EVidCred = nullptr;
    QLabel* LTip = nullptr;
    QComboBox* ETip = nullptr;
    QLabel* LSummCred = nullptr;
    TEdit* ESummCred = nullptr;
    QGroupBox* GBProcent0 = nullptr;
    QLabel* LMemo = nullptr;
    TMemo* SMemo = nullptr;
    QLabel* LProcent0 = nullptr;
    QWidget* PProcent0 = nullptr;
    TEdit* EProcent0 = nullptr;
    QLabel* LSrok0 = nullptr;
    TEdit* ESrok0 = nullptr;
    QLabel* LProcentRiska0 = nullptr;
    QWidget* PProcentRiska0 = nullptr;
    TEdit* EProcentRiska0 = nullptr;
    QLabel* LDataPlateja = nullptr;
    TDatePicker* EDataPlateja = nullptr;
    QLabel* LProcent1 = nullptr;
    QWidget* PProcent1 = nullptr;
    TEdit* EProcent1 = nullptr;
    QLabel* LSrok1 = nullptr;
    TEdit* ESrok1 = nullptr;
    TUpDown* UDProcent0_10_0000 = nullptr;
    TUpDown* UDProcent0_01_0000 = nullptr;
    QLabel* LProcent0_00_0000 = nullptr;
    TUpDown* UDProcent0_00_1000 = nullptr;
    TUpDown* UDProcent0_00_0100 = nullptr;
    TUpDown* UDProcent0_00_0010 = nullptr;
    TUpDown* UDProcent0_00_0001 = nullptr;
    TUpDown* UDProcentRiska0_10_0000 = nullptr;
    TUpDown* UDProcentRiska0_01_0000 = nullptr;
    QLabel* LProcentRiska0_00_0000 = nullptr;
    TUpDown* UDProcentRiska0_00_1000 = nullptr;
    TUpDown* UDProcentRiska0_00_0100 = nullptr;
    TUpDown* UDProcentRiska0_00_0010 = nullptr;
    TUpDown* UDProcentRiska0_00_0001 = nullptr;
    TUpDown* UDProcent1_10_0000 = nullptr;
    TUpDown* UDProcent1_01_0000 = nullptr;
    QLabel* LProcent1_00_0000 = nullptr;
    TUpDown* UDProcent1_00_1000 = nullptr;
    TUpDown* UDProcent1_00_0100 = nullptr;
    TUpDown* UDProcent1_00_0010 = nullptr;
    TUpDown* UDProcent1_00_0001 = nullptr;

    // "Переодичность".
    QComboBox* EPere = nullptr;
    QCheckBox* CSubb = nullptr;
    QCheckBox* CVosk = nullptr;
    QCheckBox* CPraz = nullptr;
    QRadioButton* R_30 = nullptr;
    QRadioButton* R_31 = nullptr;
    QCheckBox* C360 = nullptr;

    // "Дополнительные платежи (SMS и прочее)".
    QGroupBox* Strah = nullptr;
    QRadioButton* StrahNo = nullptr;
    QRadioButton* StrahYesVKred = nullptr;
    QRadioButton* StrahYesNoKred = nullptr;
    QLabel* SummStrah = nullptr;
    TEdit* StrahSumm = nullptr;
    QLabel* ColStrah = nullptr;
    TEdit* StrahCol = nullptr;
    QGroupBox* SMS = nullptr;
    QRadioButton* SMSNo = nullptr;
    QRadioButton* SMSYesVKred = nullptr;
    QRadioButton* SMSYesNoKred = nullptr;
    QLabel* SummSMS = nullptr;
    TEdit* SMSSumm = nullptr;
    QGroupBox* Dop = nullptr;
    QLabel* ColDop = nullptr;
    QLabel* SummDop = nullptr;
    TEdit* DopSumm = nullptr;
    QPushButton* BPodbor = nullptr; // "Подобрать ставку"

    // "Учесть досрочные платежи".
    TStringGridView* DosPlat = nullptr;
    QPushButton* AddDosPlat = nullptr;
    QPushButton* ClearDosPlat = nullptr;

    // "О программе".
    TMemo* Instruction = nullptr;
    TLinkLabel* MailTo = nullptr;

protected:
    bool event(QEvent* event) override;
    // A changed loan is not closed away without the question of AskToSaveChanges.
    void closeEvent(QCloseEvent* event) override;

private:
    void create();
    void buildControls();
    void buildScheduleOutputs();
    void wireEvents();
    // Runs the activation sequence unless it has run since start-up.
    void firstActivation();
    // Loads the record named at start, when it is in the catalogue.
    void openStartRecord();
    // Grafik and DosPlat: painted by their draw handlers, columns fitted as their texts change.
    void setUpGridPresentation();
    // The loan as it stands becomes the one that counts as unchanged.
    void MarkLoanUnchanged();
    // The build command's checks of the loan fields, in the order of the form, with the empty
    // fields filled in: the loan's values when a schedule can be built from them; nothing when
    // a field is missing or unusable (named in a message, its panel opened and focused).
    std::optional<Loan::FieldValues> CheckedLoanFields();
    // A field the build cannot go without: the message, its panel opened, the focus on it.
    void FieldMissing(const QString& message, TCategoryPanel* panel, QWidget* focus);
    // The caption of a loan field in messages: its label's text.
    Calc::FieldCaption fieldCaption() const;
    // The schedule of loan values that passed CheckedLoanFields: built, its totals and ПСК
    // shown, saving enabled, the values kept as what was built.
    void BuildChecked(QObject* sender, Loan::FieldValues values);
    // After an export to a file: the message that it failed, or the note where it went.
    void tellSaved(const QString& path, bool saved);
    // The catalogue row of a record name, or -1.
    int catalogueRow(const QString& name) const;
    // No loan (a load that failed, "Очистить данные"): the fields cleared, the name emptied,
    // nothing to save or delete.
    void LoadNothing(QObject* sender);
    // What a schedule is built from: the loan fields but the name and the note, and the
    // early payments.
    struct ScheduleInputs {
        Loan::FieldValues fields;
        Storage::GridRecord dosPlat;
        bool operator==(const ScheduleInputs&) const = default;
    };
    ScheduleInputs ScheduleFieldValues() const;
    // The same from the loan's field values as the window shows them.
    ScheduleInputs ScheduleFieldValues(Loan::FieldValues fields) const;

    std::array<QWidget*, Loan::FieldCount> m_loanFieldControls{};
    // Set when the window shows its own message boxes.
    std::unique_ptr<MessageService> m_ownMessages;
    MessageService& m_messages;
    SharedTextFile m_sharedTextFile;
    ErrorHandler m_errors{[this](QObject* sender, std::exception_ptr error) {
        Error(sender, std::move(error));
    }};
    // The folder that holds the record files; see workingFolder().
    QString m_workingFolder = QDir::currentPath();
    // The issue date shown before its last change, which EDataVydachiChange compares with.
    QDate m_issueDateShown;
    // The record to load after the first activation; see startIn.
    QString m_startRecord;
    bool m_activated = false;
    bool m_activationQueued = false;
    // The loan as last loaded, saved or cleared; see LoanChanged().
    std::optional<Storage::Record> m_unchangedLoan;
    // The catalogue name of the record loaded into the window, the one a deletion deletes;
    // nothing when no record is loaded.
    std::optional<QString> m_loadedRecord;
    bool m_titleMarked = false;
    bool m_titlePending = false;
    // The loaded record's file as it stood when it was read.
    Catalogue::RecordStamp m_loadedStamp;
    // What the schedule shown was built from (or loaded with); a save of other values
    // rebuilds it first.
    std::optional<ScheduleInputs> m_builtFields;
    // The records the last scan could not read, by catalogue name, with their messages.
    std::map<QString, QString> m_damagedRecords;
    // Set while the activation sequence loads the first record.
    bool m_activating = false;
    // The FileVersion of the program file, once FormActivate has read it.
    std::optional<QString> m_programFileVersion;
    // The DosPlat cell the user left last, which ZapolnitSummu completes; the header cell
    // (0, 0) until the user leaves a cell, and the header is never completed.
    int m_dosPlatLeftCol = 0;
    int m_dosPlatLeftRow = 0;
};
