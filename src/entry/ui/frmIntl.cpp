/*
 * Edits the country settings: exchange rate, currency sign, separators, abbreviations for large
 * numbers and date format. The form works on a private copy, work_, which is filled for the
 * selected country and shown by IntlLoadControls; the shared settings from Intl() are replaced
 * only near the end of SaveParmsFromCtls. That order matters, because saving compares the new rate
 * with the one still in Intl() to rescale the parameters. Whether an analysis or a feature
 * comparison is open decides where settings are read from and whether they are written to the
 * settings file.
 */
#include "entry/ui/frmIntl.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "document/DocState.h"
#include "model/ModelRun.h"
#include "model/Params.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Msg.h"
#include "support/ProcFrame.h"

namespace quillon {

namespace {

constexpr char kForm[] = "frmIntl";
// These numbers tie the pages made in the constructor to the tabs set in itbSetup, so both places
// must use the same ones.
constexpr int kCurrencyPage = 1;
constexpr int kDatePage = 2;
// The generic currency sign, which stands for whatever currency is in use in the placement
// samples.
const QChar kCurrencySign(0x00A4);

// The shell raises these flags while the analysis window, or the feature comparison window, is
// open.
bool AnalysisOpen() { return Doc().analysisWindowOpen; }

bool FeatureComparisonOpen() { return Doc().featureWindowOpen; }

// The common file of an analysis; a feature comparison's file carries no settings of its own.
QString OpenCommonFile() { return FeatureComparisonOpen() ? QString() : Doc().commonFile; }

}  // namespace

frmIntl::frmIntl(QWidget* parent) : ProfileForm(parent, 7200, 5400, 48) {
    setObjectName(QStringLiteral("frmIntl"));
    // All labels are made first, because the fields on both pages are laid out with them.
    for (int i = 0; i < 12; ++i) lbl_[i] = makeLabel(QStringLiteral("lbl%1").arg(i));

    // Page 1: country, currency and numbers.
    QWidget* page = addPage(kCurrencyPage);
    auto* pageBox = qobject_cast<QVBoxLayout*>(page->layout());
    auto* countryRow = new QHBoxLayout;
    cboCountry_ = new QComboBox(this);
    cboCountry_->setObjectName(QStringLiteral("cboCountry"));
    cboCountry_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cboCountry_->setMinimumContentsLength(16);
    lbl_[0]->setBuddy(cboCountry_);
    countryRow->addWidget(lbl_[0]);
    countryRow->addWidget(cboCountry_);
    countryRow->addStretch(1);
    pageBox->addLayout(countryRow);
    lblNote_ = addNote(page, QStringLiteral("lblNote"), QString());

    fraCurr_ = addFrame(page, QStringLiteral("fraCurr"));
    auto* cur = new QGridLayout(fraCurr_);
    cur->setColumnStretch(3, 1);
    tnmRate_ = addField(cur, 0, 1, QStringLiteral("Rate"),
                        QStringLiteral("tnm|1|0.01|5000.00|1.0|2|:"), 7, lbl_[6]);
    cur->addWidget(lbl_[7], 0, 2, 1, 2);
    txtCurr_ = makeText(QStringLiteral("txtCurr"), 4);
    cur->addWidget(lbl_[8], 1, 0);
    cur->addWidget(txtCurr_, 1, 1, Qt::AlignLeft);
    lbl_[8]->setBuddy(txtCurr_);
    cboPlace_ = new QComboBox(this);
    cboPlace_->setObjectName(QStringLiteral("cboPlace"));
    cur->addWidget(lbl_[9], 2, 0);
    cur->addWidget(cboPlace_, 2, 1, Qt::AlignLeft);
    cur->addWidget(lbl_[10], 2, 2, 1, 2);
    lbl_[9]->setBuddy(cboPlace_);

    auto* numbers = new QGroupBox(this);
    numbers->setObjectName(QStringLiteral("fraNumbers"));
    pageBox->addWidget(numbers);
    auto* num = new QGridLayout(numbers);
    num->setColumnStretch(2, 1);
    num->setColumnMinimumWidth(2, 16);
    for (int i = 0; i < 2; ++i) txtSep_[i] = makeText(QStringLiteral("txtSep%1").arg(i), 1);
    for (int i = 0; i < 3; ++i) txtMult_[i] = makeText(QStringLiteral("txtMult%1").arg(i), 4);
    // Each entry gives the label's cell, and its edit box goes one column to the right. For
    // example, {0, 3} puts the label in column 3 and the box in column 4, while column 2 stays
    // free as a gap. The label numbers do not follow the order on screen.
    const struct {
        QLabel* label;
        QLineEdit* edit;
        int row, col;
    } cells[] = {{lbl_[3], txtSep_[0], 0, 0},
                 {lbl_[4], txtSep_[1], 1, 0},
                 {lbl_[5], txtMult_[0], 0, 3},
                 {lbl_[2], txtMult_[1], 1, 3},
                 {lbl_[1], txtMult_[2], 2, 3}};
    for (const auto& c : cells) {
        num->addWidget(c.label, c.row, c.col);
        num->addWidget(c.edit, c.row, c.col + 1, Qt::AlignLeft);
        c.label->setBuddy(c.edit);
    }
    pageBox->addStretch(1);

    // Page 2: the date format.
    QWidget* datePage = addPage(kDatePage);
    fraDate_ = addFrame(datePage, QStringLiteral("fraDate"));
    auto* dates = new QVBoxLayout(fraDate_);
    for (int i = 0; i < 2; ++i) {
        optDate_[i] = new QRadioButton(this);
        optDate_[i]->setObjectName(QStringLiteral("optDate%1").arg(i));
        // The layout makes both buttons children of the date frame, so they exclude each other.
        dates->addWidget(optDate_[i]);
    }
    lbl_[11]->setWordWrap(true);
    qobject_cast<QVBoxLayout*>(datePage->layout())->addWidget(lbl_[11]);
    qobject_cast<QVBoxLayout*>(datePage->layout())->addStretch(1);

    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // LoadCtlsFromParms has to call the handler itself.
    connect(cboCountry_, &QComboBox::activated, this, [this] { cboCountry_Click(); });
    // The rate follows the separators as the user edits them; a box left empty, or holding a
    // digit or a sign, is no separator the rate could be written with.
    for (QLineEdit* sep : txtSep_) {
        // textEdited is not emitted by setText, so refilling the boxes for another country does
        // not come through here.
        connect(sep, &QLineEdit::textEdited, this, [this] {
            const QString dec = txtSep_[0]->text();
            const QString thou = txtSep_[1]->text();
            auto usable = [](const QString& t) {
                return t.size() == 1 && !t[0].isDigit() && t[0] != QLatin1Char('-');
            };
            // With "," and "." the rate takes both. With "," and an empty second box it is written
            // without a thousands separator. With "," in both boxes it keeps its earlier
            // separators, since the two could not be told apart.
            if (usable(dec) && dec != thou)
                tnmRate_->setSeparators(dec, usable(thou) ? thou : QString());
        });
    }
}

// The box is as wide as its longest text in capital Ws, but at least two of them, so a
// one-character separator box is not too narrow to use. The event filter gives it select-on-focus
// and the refusal of certain keys.
QLineEdit* frmIntl::makeText(const QString& name, int maxLength) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('W')) * std::max(maxLength, 2) +
                     16);
    e->installEventFilter(this);
    return e;
}

bool frmIntl::Show(QWidget* parent, int page) {
    frmIntl w(parent);
    return ShowTabbedForm(w, page);
}

// The position in this list is the value stored in iCurrency: 0 is sign before, 1 sign after, and
// 2 and 3 are the same with a space. Reordering the samples would change the meaning of stored
// settings.
QStringList frmIntl::PlacementSamples() {
    return {QString(kCurrencySign) + QStringLiteral("1"), QStringLiteral("1") + kCurrencySign,
            QString(kCurrencySign) + QStringLiteral(" 1"), QStringLiteral("1 ") + kCurrencySign};
}

void frmIntl::LocalizeForm() {
    GuardedVoid(TraceCat::Events, kForm, "LocalizeForm", [&] {
        setWindowTitle(DllLoadString(21700));
        lbl_[0]->setText(DllLoadString(21771));
        lblNote_->setText(DllLoadString(21775) + DllLoadString(21776));
        fraCurr_->setTitle(DllLoadString(21706));
        lbl_[6]->setText(DllLoadString(21765));
        lbl_[7]->setText(DllLoadString(21766));
        lbl_[8]->setText(DllLoadString(21769));
        lbl_[9]->setText(DllLoadString(21770));
        lbl_[10]->setText(DllLoadString(21761));
        lbl_[3]->setText(DllLoadString(21767));
        lbl_[4]->setText(DllLoadString(21768));
        lbl_[5]->setText(DllLoadString(21764));
        lbl_[2]->setText(DllLoadString(21763));
        lbl_[1]->setText(DllLoadString(21762));
        fraDate_->setTitle(DllLoadString(21705));
        optDate_[0]->setText(DllLoadString(21741));
        optDate_[1]->setText(DllLoadString(21740));
        lbl_[11]->setText(DllLoadString(21760));
        cmdOK()->setText(DllLoadString(160));
        cmdCancel()->setText(DllLoadString(161));
        cmdHelp()->setText(DllLoadString(162));
    });
}

void frmIntl::itbSetup() {
    itb()->setTabs(SplitCaptions(DllLoadString(21702)), {kCurrencyPage, kDatePage});
}

void frmIntl::LoadCtlsFromParms() {
    GuardedVoid(TraceCat::Events, kForm, "Form_Load", [&] {
        // Remembered for SaveParmsFromCtls: without the file the controls stay unfilled, and
        // saving them would replace the settings with blanks.
        intlFile_ = IntlFileExists();
        if (!intlFile_) return;
        work_ = Intl();
        for (int i = 0; i < 2; ++i) {
            // The bare caption is kept because IntlLoadControls adds today's date to it at each
            // country change; building on the visible text would pile up dates. LocalizeForm must
            // have set the captions by now.
            dateCaption_[i] = optDate_[i]->text();
            optDate_[i]->setText(QString());
        }
        cboCountry_->clear();
        for (const CountryEntry& c : CountryLoad()) cboCountry_->addItem(c.name, int(c.number));
        // The country is found by the number stored with each item, since rows in the list need
        // not match country numbers.
        for (int i = 0; i < cboCountry_->count(); ++i) {
            if (cboCountry_->itemData(i).toInt() == work_.iCountry) {
                cboCountry_->setCurrentIndex(i);
                cboCountry_Click();
                break;
            }
        }
        // The country cannot be changed while an analysis is open.
        if (AnalysisOpen()) cboCountry_->setEnabled(false);
    });
}

void frmIntl::cboCountry_Click() {
    GuardedVoid(TraceCat::Events, kForm, "cboCountry_Click", [&] {
        if (cboCountry_->currentIndex() < 0) return;
        // With no common file open, the settings of the chosen country go straight into the
        // working copy, and Intl() is still unchanged if the user cancels.
        if (OpenCommonFile().isEmpty()) {
            IntlRead(static_cast<int16_t>(cboCountry_->currentData().toInt()), work_, QString());
        } else {
            // An open file keeps the country stored in it.
            if (!IsDirty()) IntlReadFromDataFile(OpenCommonFile());
            // With unsaved changes the file is not read again, so the copy takes the settings now
            // in memory and not the older ones on disk.
            work_ = Intl();
        }
        // Country 1 takes no exchange rate; SaveParmsFromCtls skips the rescaling for it as well.
        tnmRate_->setEnabled(work_.iCountry != 1);
        IntlLoadControls();
    });
}

void frmIntl::IntlLoadControls() {
    GuardedVoid(TraceCat::Events, kForm, "IntlLoadControls", [&] {
        // The rate is a figure of the country being edited, written with its separators.
        tnmRate_->setSeparators(work_.sDecimal, work_.sThousand);
        tnmSetValue(*tnmRate_, work_.Rate);
        txtCurr_->setText(work_.sCurrency);
        cboPlace_->clear();
        cboPlace_->addItems(PlacementSamples());
        // Only 0 to 3 have a sample; any other stored value shows an empty selection.
        cboPlace_->setCurrentIndex(work_.iCurrency >= 0 && work_.iCurrency < 4 ? work_.iCurrency
                                                                               : -1);
        txtSep_[0]->setText(work_.sDecimal);
        txtSep_[1]->setText(work_.sThousand);
        txtMult_[0]->setText(work_.Thou);
        txtMult_[1]->setText(work_.Mil);
        txtMult_[2]->setText(work_.Bil);
        // The sample dates use the system's own short and long formats, so they show what each
        // choice looks like on this machine.
        const QDate today = QDate::currentDate();
        const QLocale locale = QLocale::system();
        optDate_[0]->setText(dateCaption_[0] + QStringLiteral(" - ") +
                             locale.toString(today, QLocale::ShortFormat) + QLatin1Char(' '));
        optDate_[1]->setText(dateCaption_[1] + QStringLiteral(" - ") +
                             locale.toString(today, QLocale::LongFormat) + QLatin1Char(' '));
        // Any stored value other than "Short Date", an empty one included, selects the long
        // format.
        const bool shortDate = work_.Date == QLatin1String("Short Date");
        optDate_[0]->setChecked(shortDate);
        optDate_[1]->setChecked(!shortDate);
    });
}

// Rescales the parameters first, then collects the remaining controls into the working copy, and
// finally makes that copy the current settings.
void frmIntl::SaveParmsFromCtls() {
    GuardedVoid(TraceCat::Events, kForm, "SaveParmsFromCtls", [&] {
        if (!intlFile_) return;
        if (work_.iCountry != 1) {
            const double r = tnmGetValue(*tnmRate_);
            bool rescaled = false;
            if (OpenCommonFile().isEmpty() && !IsDirty()) {
                // The parameters still hold base-currency values.
                ChangeParmsToExchangeRate(1.0, r);
                work_.PrevRate = 1.0;
                work_.Rate = r;
                rescaled = true;
            } else if (Intl().Rate != r) {
                // Intl() still holds the rate the parameters were last scaled to. If it is 2.0 and
                // the box says 3.0, the call gets 2.0 and 3.0, PrevRate becomes 2.0 and Rate 3.0;
                // if both are equal, nothing is rescaled.
                ChangeParmsToExchangeRate(Intl().Rate, r);
                work_.PrevRate = Intl().Rate;
                work_.Rate = r;
                rescaled = true;
            }
            // A new profile has no results to refresh yet, but an open analysis window shows
            // them: its figures must follow the rescaled parameters.
            if (rescaled && (!Doc().newProfile || AnalysisOpen())) RunAllModels();
        }
        work_.sDecimal = txtSep_[0]->text();
        work_.sThousand = txtSep_[1]->text();
        work_.Thou = txtMult_[0]->text();
        work_.Mil = txtMult_[1]->text();
        work_.Bil = txtMult_[2]->text();
        work_.sCurrency = txtCurr_->text();
        // The row number is the stored value, so choosing the third sample stores 2.
        work_.iCurrency = static_cast<int16_t>(cboPlace_->currentIndex());
        // LoadCtlsFromParms ends in a comparison with this exact text, so the spelling must stay
        // the same in both places.
        work_.Date =
            optDate_[0]->isChecked() ? QStringLiteral("Short Date") : QStringLiteral("Long Date");
        // This must follow the rescaling above, which needs the old rate from Intl().
        Intl() = work_;
        // While either window is open, the changed settings stay in memory and the settings file
        // is left alone. If writing fails, the user is told, but the new settings remain in force.
        if (!AnalysisOpen() && !FeatureComparisonOpen()) {
            if (!IntlWrite(QString()))
                MsgBoxExclaim(DllLoadString(1015) + QLatin1Char(' ') + IntlFilePath());
        }
    });
}

// Settings changed with no analysis open leave no document to mark.
void frmIntl::MarkDocumentChanged() {
    if (AnalysisOpen()) MarkChanged();
}

bool frmIntl::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::FocusIn) {
        // Delayed so that the mouse click that gave the focus cannot clear the selection, and
        // checked again because the focus may have moved on meanwhile.
        QTimer::singleShot(0, edit, [edit] {
            if (edit->hasFocus()) edit->selectAll();
        });
    }
    if (edit && event->type() == QEvent::KeyPress) {
        // Keys that produce no text, such as the arrows, give an empty string and pass through.
        const QString t = static_cast<QKeyEvent*>(event)->text();
        QString refused;
        if (edit == txtCurr_) refused = QStringLiteral(" -");
        if (edit == txtSep_[0] || edit == txtSep_[1]) refused = QStringLiteral(" -&");
        // In the currency box a space or a minus sign is refused with a beep, and in the separator
        // boxes "&" as well. For other edit boxes the refused set is empty, so typing goes on
        // normally.
        if (t.size() == 1 && refused.contains(t[0])) {
            WarningBeep();
            return true;
        }
    }
    return ProfileForm::eventFilter(watched, event);
}

}  // namespace quillon
