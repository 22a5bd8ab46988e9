// NUVLinksGuiWindow: the desktop links browser. The dialog of the links
// browser (NUVLinksBrowserDialog, shared with the terminal program) shown in
// a window: a filter combo above each column, the list, a status bar, the
// details pane and the highlight pane; File > Open, Open Recent, Reload,
// Export, Quit, Edit > Copy, Find, Clear all filters, View > Columns, and a
// file dropped on the window. The features of the table (copy, export, find,
// reload keeping the view, settings) are in NUVLinksGuiWindowFeatures.cpp.
//
// A file is read and parsed into plain data on a worker thread
// (NUVLinksGuiLoad). Platform and module objects are the GUI thread's, but
// for the works handed over (NUVQtHandOver): the making of the product and
// dialog of a read file, the letting go of the one shown before, and, for a
// long list, its sorts and filters. The window then shows a busy state (the
// list's picture under a veil, a busy cursor, what runs in the status bar)
// and reads nothing of the dialog.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "NUVListValNUVBaseUnknown_var.h"

class NUVLinksBrowserDialog;
class NUVLinksGuiEmptyNotice;
class NUVLinksGuiFilterBar;
struct NUVLinksGuiBuilt;
class NUVLinksGuiLoad;
class NUVLinksGuiSearch;
class NUVLinksProduct;
class NUVLinksTable;
class NUVQtComboBox;
class NUVQtHandOver;
class NUVQtMultiListView;
class QAction;
class QFileSystemWatcher;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressDialog;
class QSplitter;
class QVBoxLayout;

class NUVLinksGuiWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit NUVLinksGuiWindow(QWidget* iParent = nullptr);
  ~NUVLinksGuiWindow() override;

  // Starts loading iPath; the product shown stays until the new one is made.
  // A load running is cancelled.
  void Open(const QString& iPath);
  // The same for a path in the system's bytes (see NUVLinksGuiPaths): a
  // name from the command line, or one that is not UTF-8.
  void OpenNative(const std::string& iPath);
  // Loads the file shown again.
  void Reload();
  // The largest links file that the next loads read (--max-size).
  void SetMaxFileBytes(std::uint64_t iBytes);
  // The file dialog of File > Open.
  void ChooseFile();

  // --- the table's features ---

  // Edit > Copy: the selected links as tab-separated text with a header line.
  void CopySelection();
  // File > Export shown links: the shown links, in their order, as a links
  // file; false with a message (oError) when it cannot be written.
  bool ExportShown(const QString& iPath, QString* oError);
  // The same in slices between the window's events (File > Export, for any
  // number of links): ExportEnded tells the end. False when there is nothing
  // to export or an export runs already.
  bool StartExport(const QString& iPath);
  void ChooseExportFile();
  // Find: keeps the links with iText in any column (any case); empty: all.
  void SetSearch(const QString& iText);
  // Edit > Clear all filters: the combos back to All, the search emptied.
  void ClearAllFilters();
  // Fills the columns menu (View > Columns, the header's context menu): a
  // check per column, that shows or hides it.
  void FillColumnsMenu(QMenu* ioMenu);

  // --- what it shows (for its tests) ---
  NUVLinksBrowserDialog* GetDialog() const noexcept { return _Dialog; }  // borrowed, may be null
  NUVQtMultiListView* GetListView() const noexcept { return _View; }
  NUVQtComboBox* GetFilterBox(int iColumn) const;  // column from 0; null without a product
  QLabel* GetStatusLabel() const noexcept { return _Status; }
  QPlainTextEdit* GetDetailsPane() const noexcept { return _Details; }
  QPlainTextEdit* GetHighlightPane() const noexcept { return _Highlight; }
  QProgressDialog* GetProgressDialog() const noexcept { return _Progress; }
  const QString& GetPath() const noexcept { return _Path; }
  bool IsLoading() const;
  // True while a search looks for its links.
  bool IsSearching() const;
  QLineEdit* GetSearchField() const noexcept { return _SearchField; }
  NUVLinksGuiEmptyNotice* GetEmptyNotice() const noexcept { return _EmptyNotice; }
  // The bar that offers to reload a file changed on disk, and its button.
  QWidget* GetReloadBar() const noexcept { return _ReloadBar; }
  QMenu* GetRecentMenu() const noexcept { return _RecentMenu; }
  // The action of a menu entry, by its name ("copy", "export", "find",
  // "clearFilters", "reload", "open", "quit"); null for another name.
  QAction* GetAction(const QString& iName) const;
  // The worker threads still running, the cancelled loads' included.
  int GetWorkerCount() const;
  // The program's hand-over of the platform's objects to its worker.
  NUVQtHandOver* GetHandOver() const noexcept { return _HandOver; }
  // Lists of at least iLinks links sort and filter on the hand-over's
  // worker (from the next product shown); smaller ones here, at once.
  void SetOffThreadLinks(int iLinks) noexcept { _OffThreadLinks = iLinks; }

 signals:
  // A load ended: the product was replaced, refused (a message box tells
  // why) or the load was cancelled.
  void LoadEnded();
  // The making of a read file's links reached a new step (its name, as the
  // progress reports it); sent before the window handles its events.
  void LoadStep(const QString& iStep);
  // A search was applied to the list (or taken off it).
  void SearchApplied();
  // An export that StartExport began ended: iWritten, or iError says why.
  void ExportEnded(bool iWritten, const QString& iError);

 protected:
  void dragEnterEvent(QDragEnterEvent* iEvent) override;
  void dropEvent(QDropEvent* iEvent) override;
  void closeEvent(QCloseEvent* iEvent) override;
  bool eventFilter(QObject* iObject, QEvent* iEvent) override;

 private:
  // What a reload keeps of the view, taken before it.
  struct ViewState {
    QString Path;
    std::vector<QString> Picked;  // the combos' picked texts, empty for All
    int Ordering = 0;
    QByteArray Header;
    QList<int> Hidden;     // the columns that the person hid
    QStringList Selected;  // each selected row's texts, joined by tabs
    bool Valid = false;
  };

  void MakeMenus();
  void MakeFeatures();
  void ShowFeatures();
  void FillRecentMenu();
  void OnFileChanged(const QString& iPath);
  void OnSearchFinished();
  void ApplySearch();
  // Gives the list the links found (null: every link of the product), then
  // runs iThen (here, once the list is back from the worker).
  void ShowFound(const std::shared_ptr<NUVListValNUVBaseUnknown_var>& iFound,
                 const std::function<void()>& iThen);
  void ClearComboFilters();
  void SaveSettings();
  QList<int> HiddenByPerson() const;
  ViewState TakeViewState() const;
  void RestoreViewState(const ViewState& iState);
  void RestoreSelection();
  void FallBackToSample();
  QString ProgressLabel(const QString& iStep, const QString& iName) const;
  void CentreProgress();
  void OnProgress(const QString& iStep, int iPercent);
  // Shows a step of the load and its percent (-1: none) in the progress dialog.
  void ShowProgress(const QString& iStep, int iPercent);
  void OnLoaded(const QString& iPath, std::shared_ptr<NUVLinksTable> iTable, const QString& iError);
  void OnCancelled();
  // True (and the load cancelled) when the progress dialog was cancelled
  // in a way that sent nothing (its cancel() before it showed).
  bool CancelAsked();
  void HideProgress();
  Q_INVOKABLE void TakeBuildMail();
  void OnBuildStep(const QString& iStep, int iPercent);
  void OnBuilt(const QString& iPath, const std::shared_ptr<NUVLinksGuiBuilt>& iBuilt);
  void Show(const QString& iPath, NUVLinksGuiBuilt& ioBuilt);
  void MakeWidgets();
  void OnBusyChanged(bool iBusy);
  void Refused(const QString& iMessage);
  void ScheduleRefresh();
  void Refresh();

  NUVLinksGuiLoad* _Load;
  NUVQtHandOver* _HandOver;
  int _OffThreadLinks = 50000;
  bool _OffThread = false;  // the list shown sorts and filters on the worker
  // Set when the product being made is no longer wanted.
  std::shared_ptr<std::atomic<bool>> _BuildCancelled;
  // The steps that the worker reported and this thread did not take yet.
  struct BuildMail {
    std::mutex Mutex;
    std::vector<std::pair<QString, int>> Reports;  // step, percent (-1: none)
  };
  std::shared_ptr<BuildMail> _BuildMail;
  QString _BuildStep;  // the step of the making of the links heard last
  QAction* _Quit = nullptr;
  QProgressDialog* _Progress = nullptr;
  QString _ProgressStep;         // the step that the progress dialog shows
  QElapsedTimer _ProgressShown;  // since it last showed a percent
  QString _Path;                 // of the product shown, as shown
  QString _Loading;              // of the load running, as shown
  std::string _NativePath;       // of the product shown, as the system names it
  std::string _NativeLoading;    // of the load running
  unsigned _LoadSerial = 0;      // counts the loads started
  // The product shown and what it is made of; the dialog holds one reference.
  std::shared_ptr<NUVLinksTable> _Table;
  std::unique_ptr<NUVLinksProduct> _Product;
  NUVLinksBrowserDialog* _Dialog = nullptr;

  QWidget* _ListArea = nullptr;
  QVBoxLayout* _ListLayout = nullptr;
  NUVLinksGuiFilterBar* _FilterBar = nullptr;
  std::vector<NUVQtComboBox*> _Boxes;
  NUVQtMultiListView* _View = nullptr;
  QPlainTextEdit* _Details = nullptr;
  QPlainTextEdit* _Highlight = nullptr;
  QLabel* _Status = nullptr;
  bool _RefreshDue = false;
  bool _Busy = false;  // the busy cursor is shown

  // The features (NUVLinksGuiWindowFeatures.cpp).
  QSplitter* _Splitter = nullptr;
  QSplitter* _Panes = nullptr;
  QWidget* _SearchBar = nullptr;
  QLineEdit* _SearchField = nullptr;
  NUVLinksGuiSearch* _Search = nullptr;
  QString _SearchShown;       // the text whose links the list shows, empty for all
  bool _ListHoldsAll = true;  // the list holds every link of the product
  NUVLinksGuiEmptyNotice* _EmptyNotice = nullptr;
  QWidget* _ReloadBar = nullptr;
  QFileSystemWatcher* _Watcher = nullptr;
  QMenu* _RecentMenu = nullptr;
  QMenu* _ColumnsMenu = nullptr;
  std::vector<std::pair<QString, QAction*>> _Actions;
  ViewState _Pending;             // applied when the reload it was taken for shows
  QStringList _PendingSelection;  // selected again once the search is applied
  QByteArray _HeaderState;        // of the view before, for the next one
  QList<int> _HiddenColumns;      // hidden by the person
  bool _Exporting = false;        // an export job runs
  bool _SampleTried = false;      // the sample was loaded when nothing else was shown
};
