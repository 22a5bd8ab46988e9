// NUVLinksGuiWindow: the desktop links browser. The dialog of the links
// browser (NUVLinksBrowserDialog, shared with the terminal program) shown in
// a window: a filter combo above each column, the list, a status bar, the
// details pane and the highlight pane; File > Open, Reload, Quit, and a CSV
// file dropped on the window.
//
// Platform and module objects are made and used on this (the GUI) thread
// only; a file is read and parsed on a worker thread (NUVLinksGuiLoad).
#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>
#include <string>
#include <vector>

class NUVLinksBrowserDialog;
class NUVLinksGuiFilterBar;
class NUVLinksGuiLoad;
class NUVLinksProduct;
class NUVLinksTable;
class NUVQtComboBox;
class NUVQtMultiListView;
class QLabel;
class QPlainTextEdit;
class QProgressDialog;
class QVBoxLayout;

class NUVLinksGuiWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit NUVLinksGuiWindow(QWidget* iParent = nullptr);
  ~NUVLinksGuiWindow() override;

  // Starts loading iPath; the product shown stays until the new one is made.
  // Ignored while a load makes its product (its last, GUI-thread step).
  void Open(const QString& iPath);
  // The same for a path in the system's bytes (see NUVLinksGuiPaths): a
  // name from the command line, or one that is not UTF-8.
  void OpenNative(const std::string& iPath);
  // Loads the file shown again.
  void Reload();
  // The file dialog of File > Open.
  void ChooseFile();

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
  // The worker threads still running, the cancelled loads' included.
  int GetWorkerCount() const;

 signals:
  // A load ended: the product was replaced, refused (a message box tells
  // why) or the load was cancelled.
  void LoadEnded();
  // The making of a read file's links reached a new step (its name, as the
  // progress reports it); sent before the window handles its events.
  void LoadStep(const QString& iStep);

 protected:
  void dragEnterEvent(QDragEnterEvent* iEvent) override;
  void dropEvent(QDropEvent* iEvent) override;

 private:
  void MakeMenus();
  void OnProgress(const QString& iStep, int iPercent);
  void OnLoaded(const QString& iPath, std::shared_ptr<NUVLinksTable> iTable, const QString& iError);
  void OnCancelled();
  void HideProgress();
  void Show(const QString& iPath, std::shared_ptr<NUVLinksTable> iTable,
            std::unique_ptr<NUVLinksProduct> iProduct, NUVLinksBrowserDialog* iDialog);
  void Refused(const QString& iMessage);
  void ScheduleRefresh();
  void Refresh();

  NUVLinksGuiLoad* _Load;
  QProgressDialog* _Progress = nullptr;
  QString _Path;               // of the product shown, as shown
  QString _Loading;            // of the load running, as shown
  std::string _NativePath;     // of the product shown, as the system names it
  std::string _NativeLoading;  // of the load running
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
  bool _Building = false;  // a load makes its product and dialog
};
