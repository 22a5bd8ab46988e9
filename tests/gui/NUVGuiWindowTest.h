// The base of the test classes that drive a window: each test function gets
// a new window on the sample and must leave as many live platform objects as
// there were before it.
#pragma once

#include <QObject>
#include <memory>

#include "NUVLinksGuiWindow.h"

class NUVGuiWindowTest : public QObject {
  Q_OBJECT

 protected slots:
  void init();
  void cleanup();

 protected:
  std::unique_ptr<NUVLinksGuiWindow> _Window;

 private:
  long _Live = 0;
};
