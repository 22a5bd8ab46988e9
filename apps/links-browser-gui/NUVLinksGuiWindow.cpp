// The desktop links browser's window.
#include "NUVLinksGuiWindow.h"

#include <filesystem>
#include <string>
#include <system_error>

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "NUVFecCombo.h"
#include "NUVFecMultiList.h"
#include "NUVLinksBrowserDialog.h"
#include "NUVLinksDetails.h"
#include "NUVLinksGuiFilterBar.h"
#include "NUVLinksGuiLoad.h"
#include "NUVLinksGuiPaths.h"
#include "NUVLinksProduct.h"
#include "NUVLinksProgress.h"
#include "NUVLinksTable.h"
#include "NUVQtComboBox.h"
#include "NUVQtComboModel.h"
#include "NUVQtMultiListModel.h"
#include "NUVQtMultiListView.h"
#include "NUVQtText.h"

namespace {

// A file dropped is taken when it is a local CSV file: its name as the
// system gives it, whether UTF-8 or not.
std::string LocalCsv(const QMimeData* iData) {
  if (!iData || !iData->hasUrls() || iData->urls().size() != 1) return std::string();
  const std::string path = NUVLinksGuiPaths::NativeOf(iData->urls().front());
  const bool csv =
      path.size() > 4 && QString::fromLatin1(path.substr(path.size() - 4).c_str())
                                 .compare(QStringLiteral(".csv"), Qt::CaseInsensitive) == 0;
  return csv ? path : std::string();
}

// A message box whose texts show as written: a file's text (its first row,
// its name) is never taken for HTML.
void SetPlainText(QMessageBox& ioBox) {
  ioBox.setTextFormat(Qt::PlainText);
  for (QLabel* label : ioBox.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
}

QString Lines(const std::vector<std::string>& iLines) {
  QString text;
  for (const std::string& line : iLines) {
    if (line.empty()) continue;
    if (!text.isEmpty()) text += QLatin1Char('\n');
    text += QString::fromStdString(line);
  }
  return text;
}

}  // namespace

NUVLinksGuiWindow::NUVLinksGuiWindow(QWidget* iParent)
    : QMainWindow(iParent), _Load(new NUVLinksGuiLoad(this)) {
  setWindowTitle(QStringLiteral("Links browser"));
  setAcceptDrops(true);
  MakeMenus();

  auto* splitter = new QSplitter(Qt::Vertical, this);
  _ListArea = new QWidget(splitter);
  _ListLayout = new QVBoxLayout(_ListArea);
  _ListLayout->setContentsMargins(0, 0, 0, 0);
  _ListLayout->setSpacing(0);
  auto* panes = new QSplitter(Qt::Horizontal, splitter);
  _Details = new QPlainTextEdit(panes);
  _Details->setReadOnly(true);
  _Details->setPlaceholderText(QStringLiteral("Details"));
  _Highlight = new QPlainTextEdit(panes);
  _Highlight->setReadOnly(true);
  _Highlight->setPlaceholderText(QStringLiteral("Highlighted in the editor"));
  splitter->setStretchFactor(0, 4);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({460, 140});
  setCentralWidget(splitter);

  _Status = new QLabel(this);
  _Status->setTextFormat(Qt::PlainText);  // it quotes the filters' values
  statusBar()->addWidget(_Status, 1);

  connect(_Load, &NUVLinksGuiLoad::Progress, this, &NUVLinksGuiWindow::OnProgress);
  connect(_Load, &NUVLinksGuiLoad::Finished, this, &NUVLinksGuiWindow::OnLoaded);
  resize(1000, 640);
}

NUVLinksGuiWindow::~NUVLinksGuiWindow() {
  // The widgets that show the dialog go before it.
  delete _FilterBar;
  delete _View;
  if (_Dialog) _Dialog->Release();
  _Dialog = nullptr;
  _Product.reset();
}

void NUVLinksGuiWindow::MakeMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  QAction* open = file->addAction(QStringLiteral("&Open..."), this, &NUVLinksGuiWindow::ChooseFile);
  open->setShortcut(QKeySequence::Open);
  QAction* reload = file->addAction(QStringLiteral("&Reload"), this, &NUVLinksGuiWindow::Reload);
  reload->setShortcut(QKeySequence(Qt::Key_F5));
  file->addSeparator();
  QAction* quit = file->addAction(QStringLiteral("&Quit"), this, &QWidget::close);
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
}

NUVQtComboBox* NUVLinksGuiWindow::GetFilterBox(int iColumn) const {
  if (iColumn < 0 || iColumn >= static_cast<int>(_Boxes.size())) return nullptr;
  return _Boxes[static_cast<std::size_t>(iColumn)];
}

bool NUVLinksGuiWindow::IsLoading() const {
  return _Load->IsRunning() || !_Loading.isEmpty();
}

int NUVLinksGuiWindow::GetWorkerCount() const {
  return _Load->GetThreadCount();
}

// --- loading ---

void NUVLinksGuiWindow::ChooseFile() {
  const QString path = QFileDialog::getOpenFileName(
      this, QStringLiteral("Open a links file"), QFileInfo(_Path).absolutePath(),
      QStringLiteral("Links files (*.csv);;All files (*)"));
  if (!path.isEmpty()) Open(path);
}

void NUVLinksGuiWindow::Reload() {
  if (!_NativePath.empty()) OpenNative(_NativePath);
}

void NUVLinksGuiWindow::Open(const QString& iPath) {
  OpenNative(NUVLinksGuiPaths::NativeOf(iPath));
}

void NUVLinksGuiWindow::OpenNative(const std::string& iNative) {
  if (_Building) return;  // the load before is making its product
  const QString shown = NUVLinksGuiPaths::Shown(iNative);
  _Loading = shown;
  _NativeLoading = iNative;
  if (!_Progress) {
    _Progress = new QProgressDialog(this);
    auto* label = new QLabel(_Progress);
    label->setTextFormat(Qt::PlainText);  // it names the file
    _Progress->setLabel(label);
    _Progress->setWindowTitle(QStringLiteral("Loading"));
    _Progress->setWindowModality(Qt::WindowModal);
    _Progress->setAutoReset(false);
    _Progress->setAutoClose(false);
    _Progress->setRange(0, 100);
    connect(_Progress, &QProgressDialog::canceled, this, &NUVLinksGuiWindow::OnCancelled);
  }
  _Progress->setLabelText(QStringLiteral("Reading %1...").arg(QFileInfo(shown).fileName()));
  _Progress->setValue(0);
  // A large file shows its progress at once, a small one only if it lasts.
  std::error_code code;
  const std::uintmax_t size = std::filesystem::file_size(iNative, code);
  _Progress->setMinimumDuration(!code && size >= (1 << 20) ? 0 : 400);
  if (_Progress->minimumDuration() == 0) _Progress->show();
  _Load->StartNative(iNative);
}

void NUVLinksGuiWindow::OnProgress(const QString& iStep, int iPercent) {
  if (!_Progress || _Loading.isEmpty()) return;
  _Progress->setLabelText(QStringLiteral("%1 %2...").arg(iStep, QFileInfo(_Loading).fileName()));
  _Progress->setValue(iPercent);
}

void NUVLinksGuiWindow::OnCancelled() {
  _Load->Cancel();
  _Loading.clear();
  HideProgress();
  emit LoadEnded();
}

void NUVLinksGuiWindow::HideProgress() {
  if (!_Progress) return;
  _Progress->hide();
  // Also stops the timer that would show a small file's progress later.
  _Progress->reset();
}

void NUVLinksGuiWindow::OnLoaded(const QString& iPath, std::shared_ptr<NUVLinksTable> iTable,
                                 const QString& iError) {
  if (!iTable) {
    _Loading.clear();
    HideProgress();
    Refused(iError);
    return;
  }
  // The rest runs here, on the GUI thread: the objects of the product and
  // of the dialog belong to it. Between the steps that report their
  // progress the window handles its events: it repaints, and the progress
  // dialog's Cancel is heard (the product made is then let go).
  const QString name = QFileInfo(iPath).fileName();
  _Progress->setLabelText(QStringLiteral("Making the links of %1...").arg(name));
  NUVLinksProgress progress(std::string(), nullptr);
  QElapsedTimer sinceEvents;
  sinceEvents.start();
  std::string lastStep;
  progress.SetListener([&](const char* iStep, std::size_t iDone, std::size_t iTotal) {
    // Events are handled at each new step, and every 50 ms within one.
    const bool newStep = lastStep != iStep;
    if (_Loading.isEmpty() || (!newStep && sinceEvents.elapsed() < 50)) return;
    if (newStep) {
      lastStep = iStep;
      emit LoadStep(QString::fromUtf8(iStep));
      if (_Loading.isEmpty()) return;  // cancelled by a receiver
    }
    _Progress->setLabelText(QStringLiteral("%1 %2...").arg(QString::fromUtf8(iStep), name));
    if (iTotal > 0) _Progress->setValue(static_cast<int>(iDone * 100 / iTotal));
    QCoreApplication::processEvents();
    sinceEvents.restart();
  });
  _Building = true;
  auto product = std::make_unique<NUVLinksProduct>();
  NUVLinksBrowserDialog* dialog = nullptr;
  if (product->Build(*iTable, &progress)) {
    dialog = NUVLinksBrowserDialog::Create(*product, *iTable, name.toStdString(), &progress);
  }
  _Building = false;
  if (_Loading.isEmpty()) {  // cancelled meanwhile
    if (dialog) dialog->Release();
    return;
  }
  _Loading.clear();
  HideProgress();
  if (!dialog) {
    Refused(iPath + QStringLiteral(": out of memory while making the links"));
    return;
  }
  Show(iPath, std::move(iTable), std::move(product), dialog);
  emit LoadEnded();
}

void NUVLinksGuiWindow::Refused(const QString& iMessage) {
  auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Links browser"),
                              QStringLiteral("The file cannot be shown."), QMessageBox::Ok, this);
  box->setInformativeText(iMessage);
  SetPlainText(*box);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
  emit LoadEnded();
}

void NUVLinksGuiWindow::Show(const QString& iPath, std::shared_ptr<NUVLinksTable> iTable,
                             std::unique_ptr<NUVLinksProduct> iProduct,
                             NUVLinksBrowserDialog* iDialog) {
  // The widgets of the dialog shown before go first, then the dialog.
  delete _FilterBar;
  delete _View;
  _Boxes.clear();
  if (_Dialog) _Dialog->Release();
  _Product = std::move(iProduct);
  _Table = std::move(iTable);
  _Table->ClearRows();  // the lines hold their texts; the titles and widths stay
  _Dialog = iDialog;
  _Path = iPath;
  _NativePath = _NativeLoading;
  setWindowTitle(QStringLiteral("%1 - Links browser").arg(QFileInfo(iPath).fileName()));

  _View = new NUVQtMultiListView(&_Dialog->GetList(), _ListArea);
  std::vector<QWidget*> boxes;
  for (int c = 1; c <= NUVLinksBrowserDialog::kColumnCount; ++c) {
    auto* box = new NUVQtComboBox(&_Dialog->GetCombo(c));
    box->setToolTip(NUVQtToQString(_Dialog->GetTitleOf(c)));
    _Boxes.push_back(box);
    boxes.push_back(box);
    connect(box, &QComboBox::activated, this, &NUVLinksGuiWindow::ScheduleRefresh);
  }
  _FilterBar = new NUVLinksGuiFilterBar(_View, boxes, _ListArea);
  _ListLayout->addWidget(_FilterBar);
  _ListLayout->addWidget(_View);
  _View->header()->resizeSection(0, 200);
  _View->header()->resizeSection(1, 200);
  connect(_View->GetModel(), &NUVQtMultiListModel::ContentShown, this,
          &NUVLinksGuiWindow::ScheduleRefresh);
  connect(_View->GetModel(), &NUVQtMultiListModel::SelectionChanged, this,
          &NUVLinksGuiWindow::ScheduleRefresh);
  connect(_View->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &NUVLinksGuiWindow::ScheduleRefresh);
  connect(_View->header(), &QHeaderView::sectionClicked, this, &NUVLinksGuiWindow::ScheduleRefresh);
  _ListLayout->activate();
  _FilterBar->Place();
  Refresh();
}

// --- what it shows ---

void NUVLinksGuiWindow::ScheduleRefresh() {
  if (_RefreshDue) return;
  _RefreshDue = true;
  QTimer::singleShot(0, this, &NUVLinksGuiWindow::Refresh);
}

void NUVLinksGuiWindow::Refresh() {
  _RefreshDue = false;
  if (!_Dialog) return;
  const NUVLinksBrowserDialog& dialog = *_Dialog;
  QString status =
      QStringLiteral("%1 of %2 links shown").arg(dialog.GetShownCount()).arg(dialog.GetLinkCount());
  QStringList filters;
  for (int c = 1; c <= NUVLinksBrowserDialog::kColumnCount; ++c) {
    const NUVUnicodeString filter = dialog.GetCombo(c).GetSelectedFilter();
    if (filter.IsNull()) continue;
    filters << QStringLiteral("%1 = %2").arg(NUVQtToQString(dialog.GetTitleOf(c)),
                                             NUVQtToQString(filter));
  }
  if (!filters.isEmpty())
    status += QStringLiteral("; filters: ") + filters.join(QStringLiteral(", "));
  _Status->setText(status);

  std::vector<std::string> details{NUVLinksDetails::DescribeLink(dialog)};
  if (dialog.GetSelectedLink()) details.push_back(NUVLinksDetails::DescribeAdapter(dialog));
  details.push_back(NUVLinksDetails::DescribeDeskRoot(dialog));
  _Details->setPlainText(Lines(details));
  _Highlight->setPlainText(Lines({NUVLinksDetails::DescribeEditor(dialog)}));
}

// --- drag and drop ---

void NUVLinksGuiWindow::dragEnterEvent(QDragEnterEvent* iEvent) {
  if (!LocalCsv(iEvent->mimeData()).empty()) iEvent->acceptProposedAction();
}

void NUVLinksGuiWindow::dropEvent(QDropEvent* iEvent) {
  const std::string path = LocalCsv(iEvent->mimeData());
  if (path.empty()) return;
  iEvent->acceptProposedAction();
  OpenNative(path);
}
