/*
 * Opens a window on the sample before each test function, then destroys it before comparing the
 * count of live objects.
 */
#include "NUVGuiWindowTest.h"

#include <QTest>

#include "NUVGuiFixture.h"
#include "NUVQtMultiListView.h"

void NUVGuiWindowTest::init() {
  _Live = NUVGuiFixture::LiveObjects();
  _Window = NUVGuiFixture::OpenWindow(NUVGuiFixture::SamplePath());
  QVERIFY(_Window);
  QVERIFY(_Window->GetListView());
}

void NUVGuiWindowTest::cleanup() {
  _Window.reset();
  QCOMPARE(NUVGuiFixture::LiveObjects(), _Live);
}
