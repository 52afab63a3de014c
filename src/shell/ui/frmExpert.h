#pragma once
// The launcher: four picture buttons start the program's activities; its menus give the commands
// that need no open analysis. It stays open for the whole run (closing it minimizes it).

#include <QWidget>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QToolButton;
class QFrame;

namespace quillon {

class MenuSet;
class ChildSubWindow;

class frmExpert : public QWidget {
    Q_OBJECT
public:
    frmExpert();
    // Puts the launcher into the frame's child area and registers its menus.
    QMdiSubWindow* attach(QMdiArea* area);
    void Form_Load();
    MenuSet* menus() const { return menus_; }
    void refreshAvailability();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void LocalizeForm();
    QToolButton* addActivity(int row, const char* buttonName, const char* labelName, int picture,
                             QLabel** label);

    MenuSet* menus_;
    ChildSubWindow* sub_ = nullptr;
    QFrame* pnlExpert_;
    QToolButton* cmdAbout_;
    QToolButton* cmdView_;
    QToolButton* cmdFeature_;
    QToolButton* cmdProductLiterature_;
    QLabel* lblAbout_ = nullptr;
    QLabel* lblView_ = nullptr;
    QLabel* lblFeature_ = nullptr;
    QLabel* lblProductLiterature_ = nullptr;
    QLabel* lblWebAddress_;
};

}  // namespace quillon
