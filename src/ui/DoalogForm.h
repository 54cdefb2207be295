#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPoint>

#include <array>

class DialogButton;
class FrameShape;
class LinePitchLabel;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMouseEvent;

// Kind of a message; the value also selects the picture.
enum TMsgDlgType : int
{
    mtWarning = 0,
    mtError = 1,
    mtInformation = 2,
    mtConfirmation = 3,
};

// The result of a modal window: that of the button that closed it.
using TModalResult = qint32;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;

// The program's own message box: borderless and slightly translucent, with a
// two-pixel frame in the kind's colour, the kind's picture and title, the
// word-wrapped message, and an OK button or a Yes/No pair. The user moves it
// by dragging any of its surfaces with any mouse button. Each message gets a
// fresh instance through Dlg, destroyed before Dlg returns.
class TfrmDoalog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmDoalog)

public:
    // Shows MsgText modally as a message of kind MsgType, centred over the
    // main window (or the screen while there is none), and returns the result
    // of the button that closed it: mrOk, mrYes or mrNo. Escape gives the
    // result of the cancel button: mrNo in a confirmation, mrOk otherwise.
    // AOwner, if given, owns the instance while it is shown. A kind outside
    // the four gets no title, colour or picture of its own, and an OK button
    // so that it can be closed.
    static TModalResult Dlg(const QString& MsgText, TMsgDlgType MsgType, QWidget* AOwner = nullptr);

    FrameShape* sh() const { return m_sh; }
    QLabel* im() const { return m_im; }
    QLabel* lbTitle() const { return m_lbTitle; }
    LinePitchLabel* lbCaption() const { return m_lbCaption; }
    QLineEdit* edEnter() const { return m_edEnter; }
    DialogButton* bYes() const { return m_bYes; }
    DialogButton* bNo() const { return m_bNo; }
    DialogButton* bOk() const { return m_bOk; }

    // Escape and a close request press the visible cancel button.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    explicit TfrmDoalog(QWidget* AOwner);

    void fill(const QString& MsgText, int MsgType);
    void setClientHeight(int height);
    void alignToBottom();
    void placeOverMainWindow();
    DialogButton* cancelButton() const;

    // Dragging, shared by sh, im, lbTitle and lbCaption.
    void shMouseDown(QWidget* control, const QMouseEvent* event);
    void shMouseMove(QWidget* control, const QMouseEvent* event);
    void shMouseUp(QWidget* control);
    // Key presses of bYes, bNo and bOk; true when the key is discarded.
    bool bOkKeyPress(const QKeyEvent* event);

    FrameShape* m_sh = nullptr;
    QLabel* m_im = nullptr;
    QLabel* m_lbTitle = nullptr;
    LinePitchLabel* m_lbCaption = nullptr;
    DialogButton* m_bYes = nullptr;
    DialogButton* m_bNo = nullptr;
    DialogButton* m_bOk = nullptr;
    std::array<QPixmap, 4> m_MsgIm;  // by message kind
    QLineEdit* m_edEnter = nullptr;
    QPoint m_ptDiscord;  // pointer's screen position minus the box's, while dragging
};

// Shows MsgText as an error and returns once the user has closed the box.
void ShowError(const QString& MsgText);
