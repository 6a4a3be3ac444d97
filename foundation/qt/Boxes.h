#pragma once
// The boxes the shell and the tool windows open (message boxes, the About box, file boxes, a text
// box, and any dialog of their own run as a box), each run one of two ways:
//
//   Hold  the box runs an event loop of its own and the call returns once it has been answered, so
//         that what called waits on it: the dialog functions a script calls hold that script. The
//         loop runs through runHeldLoop (foundation/HeldLoop.h), so that the script host pauses
//         the script's time limit meanwhile, as in a wait.
//   Open  the call returns at once and the answer runs when the box closes: the boxes the user
//         opens by their own choice, which must not hold a script that waits meanwhile (a script's
//         wait runs in a nested loop, and a box's loop run inside it would keep it from returning).
//
//   fileBox(this, BoxRun::Open, FileBoxMode::Save, QString(), folder, QString(),
//       [this](const QString& path) { if (!path.isEmpty()) write(path); });
//
// Either way a box is application-modal, is made with its owner as its Qt parent, and deletes itself
// once closed. Its answer runs only from the box's own close: a box destroyed with its owner answers
// nothing, and closeBoxes closes those still open as though cancelled (the window's quit), so that
// nothing a box would have done happens after it. GUI thread only.

#include <QMessageBox>
#include <QString>

#include <functional>

class QDialog;
class QWidget;

enum class BoxRun { Hold, Open };

// Runs `box` (its owner its parent) as `how` says; `answer` gets its result (QDialog::finished), 0
// when it was closed otherwise than by its buttons.
void runBox(QDialog* box, BoxRun how, std::function<void(int result)> answer = {});

// A message box with the standard `buttons`; the default one is `defaultButton`, or with NoButton the
// first that accepts. `answer` gets the button chosen, NoButton when the box was closed otherwise.
void messageBox(QWidget* owner, BoxRun how, QMessageBox::Icon icon, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
    std::function<void(QMessageBox::StandardButton)> answer = {});

// The About box: the text (rich text) beside the program's icon, with one OK button.
void aboutBox(QWidget* owner, BoxRun how, const QString& title, const QString& text);

enum class FileBoxMode {
    Open, // an existing file
    Save, // any name; one of an existing file is asked about first (Yes, No), No keeps the box open
};

// A file box with the caption, started in `folder` (the working folder when empty), with the name
// filters of `filter` ("Images (*.png *.jpg)", none when empty). `chosen` gets the path, or an empty
// text when the box was cancelled or closed.
void fileBox(QWidget* owner, BoxRun how, FileBoxMode mode, const QString& caption, const QString& folder,
    const QString& filter, std::function<void(const QString& path)> chosen);

// A box asking for one line of text, which starts as `text`; `entered` gets the line when the user
// agrees, nothing when cancelled.
void textBox(QWidget* owner, BoxRun how, const QString& title, const QString& label, const QString& text,
    std::function<void(const QString& line)> entered);

// Closes every box that runBox runs and `window` owns (its own, its tool windows', and those of the
// boxes themselves), as though cancelled.
void closeBoxes(QWidget* window);
