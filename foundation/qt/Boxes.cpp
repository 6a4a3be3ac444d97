/*
 * Runs dialogs as self-deleting, application-modal boxes, either inside a held event loop or shown
 * and answered when they close. The message, About, file and text boxes are all built on runBox.
 * runBox marks each box with boxMark so that closeBoxes can find the ones a window owns. The file
 * box asks its own overwrite question through messageBox in Open mode and re-enters accept only
 * after a Yes.
 */
#include <foundation/qt/Boxes.h>

#include <foundation/HeldLoop.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QInputDialog>
#include <QList>
#include <QPointer>
#include <QPushButton>

#include <utility>

namespace {

// The property that marks a box runBox runs, which closeBoxes looks for.
constexpr const char* boxMark = "kivoraBox";

// A file box that asks before a name of an existing file is taken, in a box of its own that holds
// nothing (the dialog's own question would run a nested loop).
class FileBox : public QFileDialog {
public:
    FileBox(QWidget* owner, const QString& caption)
        : QFileDialog(owner, caption)
    {
    }

    void accept() override
    {
        // m_replaceAgreed is set only while a Yes answer re-enters accept, so that call goes
        // straight to the base accept.
        if (acceptMode() == AcceptSave && !m_replaceAgreed) {
            const QStringList files = selectedFiles();
            const QFileInfo file(files.value(0));
            // Only a single existing file that is not a folder is asked about; new names and
            // folders pass straight through.
            if (files.size() == 1 && file.exists() && !file.isDir()) {
                // Qt's own words, which its translations hold.
                const QString question = QCoreApplication::translate(
                    "QFileDialog", "%1 already exists.\nDo you want to replace it?")
                                             .arg(file.fileName());
                // Open mode returns at once, so no loop nests inside the dialog's own; the file
                // box stays up until the answer, and No leaves it open.
                messageBox(this, BoxRun::Open, QMessageBox::Warning, windowTitle(), question,
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                    [this](QMessageBox::StandardButton answer) {
                        if (answer != QMessageBox::Yes)
                            return;
                        m_replaceAgreed = true;
                        accept();
                        // Cleared right after, so only this re-entered call skips the question.
                        m_replaceAgreed = false;
                    });
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    bool m_replaceAgreed = false;
};

} // namespace

void runBox(QDialog* box, BoxRun how, std::function<void(int result)> answer)
{
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setProperty(boxMark, true);
    box->setWindowModality(Qt::ApplicationModal);
    if (answer)
        QObject::connect(box, &QDialog::finished, box, std::move(answer));
    if (how == BoxRun::Hold)
        runHeldLoop([box] { box->exec(); });
    else
        box->show();
}

void messageBox(QWidget* owner, BoxRun how, QMessageBox::Icon icon, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
    std::function<void(QMessageBox::StandardButton)> answer)
{
    // Made with no buttons, so they can be added one by one below and the default chosen among
    // them.
    auto* box = new QMessageBox(icon, title, text, QMessageBox::NoButton, owner);
    const auto* row = box->findChild<QDialogButtonBox*>();
    // Walks each standard-button bit from FirstButton to LastButton and adds those set in buttons,
    // in bit order.
    for (uint mask = QMessageBox::FirstButton; mask <= QMessageBox::LastButton; mask <<= 1) {
        if (!(buttons & mask))
            continue;
        QPushButton* button = box->addButton(QMessageBox::StandardButton(mask));
        // The first match wins. With NoButton it is the first button whose role in the box's
        // button row is AcceptRole, otherwise the button equal to defaultButton; e.g. Ok|Cancel
        // with NoButton makes Ok the default.
        if (!box->defaultButton()
            && (defaultButton == QMessageBox::NoButton
                    ? row && row->buttonRole(button) == QDialogButtonBox::AcceptRole
                    : mask == uint(defaultButton)))
            box->setDefaultButton(button);
    }
    if (!answer) {
        runBox(box, how);
        return;
    }
    runBox(box, how,
        [box, answer = std::move(answer)](int) { answer(box->standardButton(box->clickedButton())); });
}

void aboutBox(QWidget* owner, BoxRun how, const QString& title, const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::Ok, owner);
    const QIcon icon = box->windowIcon();
    box->setIconPixmap(icon.pixmap(icon.actualSize(QSize(64, 64))));
    runBox(box, how);
}

void fileBox(QWidget* owner, BoxRun how, FileBoxMode mode, const QString& caption, const QString& folder,
    const QString& filter, std::function<void(const QString& path)> chosen)
{
    auto* box = new FileBox(owner, caption);
    // Qt's own dialog: the question above is asked instead of the dialog's.
    box->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    box->setAcceptMode(mode == FileBoxMode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    box->setFileMode(mode == FileBoxMode::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    box->setDirectory(QDir(folder.isEmpty() ? QStringLiteral(".") : folder).absolutePath());
    if (!filter.isEmpty())
        box->setNameFilter(filter);
    runBox(box, how, [box, chosen = std::move(chosen)](int result) {
        chosen(result == QDialog::Accepted ? box->selectedFiles().value(0) : QString());
    });
}

void textBox(QWidget* owner, BoxRun how, const QString& title, const QString& label, const QString& text,
    std::function<void(const QString& line)> entered)
{
    auto* box = new QInputDialog(owner);
    box->setWindowTitle(title);
    box->setLabelText(label);
    box->setTextValue(text);
    runBox(box, how, [box, entered = std::move(entered)](int result) {
        if (result == QDialog::Accepted)
            entered(box->textValue());
    });
}

void closeBoxes(QWidget* window)
{
    // QPointer turns a box deleted by an earlier box's answer into null.
    QList<QPointer<QDialog>> boxes;
    for (QDialog* box : window->findChildren<QDialog*>()) {
        if (box->property(boxMark).toBool())
            boxes.append(box);
    }
    // A box's answer may close others (a question with its file box): each is looked at when its turn comes.
    for (const QPointer<QDialog>& box : std::as_const(boxes)) {
        // Closing a visible dialog rejects it, so its answer gets the cancelled result.
        if (box && box->isVisible())
            box->close();
    }
}
