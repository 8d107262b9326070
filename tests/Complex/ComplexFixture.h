#pragma once

// A complex-plane program's figure on a screen without widgets: its
// defaults in the window table, its draw entry in the engine, the status
// text and the Escape key scripted.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "programs/Complex/ComplexProgram.h"
#include "programs/Complex/Figure.h"
#include "shared/plot/Mapping.h"
#include "tests/support/ImageScreen.h"
#include "tests/support/ProgramEngineFixture.h"

namespace complextest {

using testsupport::ImageScreen;

class ComplexFixture : public testsupport::ProgramEngineFixture {
 protected:
  void Start(cplane::Program program) {
    ProgramEngineFixture::Start(cplane::BaseDescriptor(program));
    cplane::Hooks = cplane::GraphHooks{};
    cplane::Hooks.ShowStatus = [this](const std::string& t) { status_.push_back(t); };
    cplane::Hooks.EscapePressed = [this] { return ++polls_ == stopAfter_; };
  }
  void TearDown() override {
    cplane::Hooks = cplane::GraphHooks{};
    ProgramEngineFixture::TearDown();
  }

  ImageScreen& OpenImage(int n) {
    images_.push_back(
        std::make_unique<ImageScreen>(shell::FullScreenWidth, shell::FullScreenHeight));
    shell::MDIrec1& r = shell::Record(n);
    r.InUse = 1;
    r.ScreenForm = images_.back().get();
    return *images_.back();
  }

  cplane::ComplexFields& F(int n = 0) { return cplane::Fields(n); }

  std::vector<std::string> status_;
  int polls_ = 0;
  int stopAfter_ = -1;
  std::vector<std::unique_ptr<ImageScreen>> images_;
};

}  // namespace complextest
