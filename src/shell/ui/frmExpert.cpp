/*
 * Shows a centered panel of four picture buttons in a child window and sends each click to the
 * handler that also serves the matching Action menu item. The constructor builds the panel,
 * buttons and menus, attach() wraps the widget in a subwindow and registers it with the frame, and
 * Form_Load() sizes and shows it. The calls must come in that order, because Form_Load() uses the
 * subwindow that attach() creates. Whether a button is enabled is decided by the availability of
 * its menu command. The pictures are drawn on demand by an icon engine that keeps them.
 */
#include "shell/ui/frmExpert.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/ui/Artwork.h"
#include "shell/ui/ChildWindow.h"
#include "shell/ui/Mdi.h"
#include "shell/ui/MenuSet.h"
#include "shell/ui/Menus.h"
#include "shell/ui/TipControl.h"
#include "shell/ui/WindowLayout.h"
#include "shell/ui/frmMDI.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Prefs.h"
#include "support/ProcFrame.h"
#include "support/Trace.h"
#include "support/ui/WindowUtil.h"

namespace quillon {

namespace {
constexpr char kModule[] = "frmExpert";

// The button panel with its fixed background picture.
class ExpertPanel : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent* e) override {
        {
            // The inner block ends this painter before the base class opens its own, as a widget
            // can have one active painter at a time. The frame is drawn second so that the
            // background does not cover it.
            QPainter p(this);
            PaintLauncherPanel(p, rect());
        }
        QFrame::paintEvent(e);
    }
};
// The picture of an activity that cannot be started: grey and pale, so the button plainly looks
// unavailable beside the coloured ones.
QPixmap FadedPicture(const QPixmap& pm) {
    // This format stores each pixel as one 32-bit QRgb with alpha kept apart from the color. The
    // cast of the scan line and the separate changes to grey and alpha both depend on it.
    QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Squeezes the grey range 0 to 255 into 150 to 240: black gives 150, a grey of 128
            // gives 150 + 45 = 195, white gives 240.
            const int g = 150 + qGray(line[x]) * 90 / 255;
            // Halves the opacity: 255 becomes 127, and fully transparent pixels stay transparent.
            line[x] = qRgba(g, g, g, qAlpha(line[x]) / 2);
        }
    }
    return QPixmap::fromImage(img);
}

// An activity's picture, drawn when a button first paints it and kept per size and mode: the
// launcher shows without drawing its four pictures up front, and the faded picture is made
// only for an activity that is unavailable.
class ActivityIconEngine : public QIconEngine {
public:
    explicit ActivityIconEngine(int picture) : picture_(picture) {}
    // A copy takes over the picture number alone; its cache starts empty and fills again as it
    // paints.
    QIconEngine* clone() const override { return new ActivityIconEngine(picture_); }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        // The picture is square, so the shorter side counts: 64 by 40 gives 40. The lower limit of
        // 1 keeps an empty size from asking for a picture of zero or negative size.
        const int side = std::max(1, std::min(size.width(), size.height()));
        const bool faded = mode == QIcon::Disabled;
        // The first request for a key inserts a null pixmap, and null is the sign that the picture
        // still has to be drawn. Only the disabled mode has its own entry; the other modes share
        // the coloured picture.
        QPixmap& cached = cache_[{side, faded}];
        if (cached.isNull()) {
            const QPixmap pm = LauncherPicture(picture_, side);
            cached = faded ? FadedPicture(pm) : pm;
        }
        return cached;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // drawPixmap stretches the picture to the rectangle. The square icon size set in
        // addActivity keeps its proportions.
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    // The picture can be drawn at whatever size is wanted, so the request is accepted unchanged.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

private:
    int picture_;
    QHash<QPair<int, bool>, QPixmap> cache_;
};
}  // namespace

frmExpert::frmExpert() {
    setObjectName(QStringLiteral("frmExpert"));
    SetHelpTopic(this, 6);
    pnlExpert_ = new ExpertPanel(this);
    pnlExpert_->setObjectName(QStringLiteral("pnlExpert"));
    pnlExpert_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pnlExpert_->setLineWidth(2);

    // Must exist before the first addActivity call, which fetches it back through the panel's
    // layout().
    auto* grid = new QGridLayout(pnlExpert_);
    grid->setContentsMargins(24, 20, 32, 16);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(12);
    cmdAbout_ = addActivity(0, "cmdAbout", "lblAbout", 0, &lblAbout_);
    cmdView_ = addActivity(1, "cmdView", "lblView", 1, &lblView_);
    cmdFeature_ = addActivity(2, "cmdFeature", "lblFeature", 2, &lblFeature_);
    cmdProductLiterature_ =
        addActivity(3, "cmdProductLiterature", "lblProductLiterature", 3, &lblProductLiterature_);
    lblWebAddress_ = new QLabel(pnlExpert_);
    lblWebAddress_->setObjectName(QStringLiteral("lblWebAddress"));
    grid->addWidget(lblWebAddress_, 4, 0, 1, 2, Qt::AlignLeft);

    auto* outer = new QGridLayout(this);
    // The panel sits in the middle cell of a three by three grid. The empty outer rows and columns
    // share the spare space equally, which keeps it centered when the window grows.
    outer->addWidget(pnlExpert_, 1, 1);
    outer->setRowStretch(0, 1);
    outer->setRowStretch(2, 1);
    outer->setColumnStretch(0, 1);
    outer->setColumnStretch(2, 1);
    ShadeForm(this, ShadeTile());

    connect(cmdAbout_, &QToolButton::clicked, this, [] {
        // Set before the handler runs, which would otherwise start with the number left by an
        // earlier click. The introductory literature uses 2, the product literature below uses 5.
        LiteratureHelpContext() = 2;
        mnuActionItemHandler(Item::ActIntroLiterature);
    });
    connect(cmdView_, &QToolButton::clicked, this, [] { mnuActionItemHandler(Item::ActAnalysis); });
    connect(cmdFeature_, &QToolButton::clicked, this,
            [] { mnuActionItemHandler(Item::ActFeature); });
    connect(cmdProductLiterature_, &QToolButton::clicked, this, [] {
        LiteratureHelpContext() = 5;
        mnuActionItemHandler(Item::ActProductLiterature);
    });

    menus_ = new MenuSet(QStringLiteral("Expert"), this);
    menus_->addMenu(MenuKind::File, 7500, 7526);
    menus_->addItem(Item::FileIntroduction, 7501, 30000);
    menus_->addSeparator();
    menus_->addItem(Item::FilePrintSetup, 7503, 7527);
    menus_->addSeparator();
    // Hidden at first; Form_Load shows it when tracing is on, and the frame's showTraceItems does
    // so when it is called later.
    menus_->addItem(Item::FileTrace, 7505, 0)->setVisible(false);
    menus_->addItem(Item::FileExit, 7506, 7528);
    menus_->addMenu(MenuKind::Action, 7507, 7529);
    menus_->addItem(Item::ActIntroLiterature, 7552, 7554);
    menus_->addItem(Item::ActAnalysis, 7555, 7551);
    menus_->addItem(Item::ActFeature, 7561, 7560);
    menus_->addItem(Item::ActProductLiterature, 7558, 7557);
    menus_->addMenu(MenuKind::Options, 7512, 7530);
    menus_->addItem(Item::OptPreferences, 7513, 7531);
    menus_->addItem(Item::OptInternational, 7514, 30001);
    menus_->addItem(Item::OptAnalysisPeriod, 7515, 30002);
    menus_->addItem(Item::OptSaveLayout, 7516, 7532)->setCheckable(true);
    // "Change comparison product name" is always disabled in the launcher; the number is one no
    // handler knows, so it can never run.
    menus_->addItem(0, 7517, 0)->setEnabled(false);
    menus_->addMenu(MenuKind::Window, 7518, 7533);
    menus_->addItem(Item::WinCascade, 7519, 7534);
    menus_->addItem(Item::WinTile, 7520, 7535);
    menus_->addItem(Item::WinArrange, 7521, 22580);
    menus_->addMenu(MenuKind::Help, 7522, 7537);
    menus_->addItem(Item::HelpContents, 7523, 7538);
    menus_->addSeparator();
    menus_->addItem(Item::HelpAbout, 7525, 7539);
    // The check mark is read from the preference each time the menu opens, so it is right even
    // after the setting was changed elsewhere, for instance from the frame's own menus.
    connect(menus_, &MenuSet::menuAboutToShow, this, [this](MenuKind kind) {
        if (kind == MenuKind::Options)
            menus_->action(MenuKind::Options, Item::OptSaveLayout)->setChecked(Prefs().SaveLayout);
    });
    // Comes last because it writes to the labels and buttons created above.
    LocalizeForm();
}

// Puts a button and its label into one grid row, returning the button and handing back the label
// through the pointer, which must not be null. The panel's layout must be a QGridLayout, since the
// cast does not check it.
QToolButton* frmExpert::addActivity(int row, const char* buttonName, const char* labelName,
                                    int picture, QLabel** label) {
    auto* grid = static_cast<QGridLayout*>(pnlExpert_->layout());
    auto* b = new QToolButton(pnlExpert_);
    b->setObjectName(QString::fromLatin1(buttonName));
    // QIcon takes ownership of the engine and deletes it with its last copy.
    b->setIcon(QIcon(new ActivityIconEngine(picture)));
    b->setIconSize(QSize(64, 64));
    b->setFixedSize(76, 76);
    b->setAutoRaise(false);
    auto* l = new QLabel(pnlExpert_);
    l->setObjectName(QString::fromLatin1(labelName));
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(12);
    l->setFont(f);
    // An ampersand shortcut in the label's text then works for the button, which has no text of
    // its own.
    l->setBuddy(b);
    grid->addWidget(b, row, 0);
    grid->addWidget(l, row, 1, Qt::AlignVCenter | Qt::AlignLeft);
    *label = l;
    return b;
}

// The tips use the same string numbers as the second text of the matching Action menu items, for
// example 7554 for the introduction, so a changed string affects both places.
void frmExpert::LocalizeForm() {
    setWindowTitle(DllLoadString(7508));
    lblAbout_->setText(DllLoadString(7553));
    lblView_->setText(DllLoadString(7550));
    lblFeature_->setText(DllLoadString(7559));
    lblProductLiterature_->setText(DllLoadString(7556));
    SetTipText(cmdAbout_, DllLoadString(7554));
    SetTipText(cmdView_, DllLoadString(7551));
    SetTipText(cmdFeature_, DllLoadString(7560));
    SetTipText(cmdProductLiterature_, DllLoadString(7557));
    const QString web = DllLoadString(7562);
    // A bar in the string becomes a space in the label, so "a|b" is shown as "a b", while the tip
    // gets the string with its bar. replace() changes its object in place, hence the copy.
    lblWebAddress_->setText(QString(web).replace(QLatin1Char('|'), QLatin1Char(' ')));
    SetTipText(lblWebAddress_, web);
}

QMdiSubWindow* frmExpert::attach(QMdiArea* area) {
    sub_ = new ChildSubWindow;
    sub_->setObjectName(QStringLiteral("subExpert"));
    sub_->setWidget(this);
    sub_->setWindowIcon(ProgramIcon());
    // The object has to outlive a close, because sub_ and the frame's tables still point to it.
    sub_->setAttribute(Qt::WA_DeleteOnClose, false);
    // Closing the launcher minimizes it; it closes only with the frame.
    sub_->queryClose = [this] {
        frmMDI* f = MainFrame();
        // frmMDI::closeEvent sets its unloading flag only after QueryUnload has agreed to the
        // exit. With no frame at all the window is minimized as well.
        if (f && f->unloading()) return true;
        sub_->showMinimized();
        return false;
    };
    area->addSubWindow(sub_);
    // Registered before Form_Load shows the window, so the frame finds its menus and kind at the
    // first activation. An unregistered child would get the frame's own menus and count as Other.
    if (frmMDI* f = MainFrame()) f->registerChild(sub_, menus_, ChildKind::Launcher);
    return sub_;
}

void frmExpert::refreshAvailability() {
    menus_->applyAvailability();
    // A button and its label follow the Action menu item of the same activity.
    const struct {
        QToolButton* button;
        QLabel* label;
        int item;
    } activities[4] = {{cmdAbout_, lblAbout_, Item::ActIntroLiterature},
                       {cmdView_, lblView_, Item::ActAnalysis},
                       {cmdFeature_, lblFeature_, Item::ActFeature},
                       {cmdProductLiterature_, lblProductLiterature_, Item::ActProductLiterature}};
    for (const auto& a : activities) {
        // Asks for the command's availability, not for the state of the menu item, so buttons and
        // menus are decided by the same rule.
        const bool on = MenuCommandAvailable(MenuKind::Action, a.item);
        a.button->setEnabled(on);
        a.label->setEnabled(on);
    }
    // Repeated after applyAvailability so that item 0 ends up disabled whatever that call did to
    // it.
    menus_->action(MenuKind::Options, 0)->setEnabled(false);
}

void frmExpert::Form_Load() {
    GuardedVoid(TraceCat::Events, kModule, "Form_Load", [&] {
        // The toolbar is null until a document window has needed it.
        if (frmMDI* f = MainFrame())
            if (f->toolbar()) f->toolbar()->hide();
        menus_->setItemVisible(MenuKind::File, Item::FileTrace, TraceOn());
        refreshAvailability();
        // This is the size the window returns to from its maximized state: the panel's own size
        // plus 80 pixels each way, 40 on each side. It therefore has to be set before
        // showMaximized.
        sub_->resize(pnlExpert_->sizeHint() + QSize(80, 80));
        sub_->show();
        sub_->showMaximized();
    });
}

void frmExpert::showEvent(QShowEvent* e) { QWidget::showEvent(e); }

}  // namespace quillon
