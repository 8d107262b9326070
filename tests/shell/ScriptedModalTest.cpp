// The scripted modal runner that the GUI tests drive dialogs with.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "shared/shell/DialogServices.h"

namespace {

std::unique_ptr<QDialog> Dialog(const char* name) {
  auto d = std::make_unique<QDialog>();
  d->setObjectName(QString::fromLatin1(name));
  return d;
}

// A script that opens a dialog of its own queues that dialog's script while
// it runs; what the running script holds must survive the queueing.
TEST(ScriptedModal, AScriptQueuesTheScriptsOfTheDialogsItOpens) {
  shell::ScriptedModal modal;
  std::vector<std::string> log;
  auto outer = Dialog("Outer");
  auto inner = Dialog("Inner");
  const std::string held(64, 'x');  // copied into the script: freed with it
  modal.Then([&, held](QDialog& d) {
    for (int i = 0; i < 64; ++i) modal.Then(nullptr);  // grows the queue
    modal.Then([&](QDialog& nested) {
      log.push_back("inner");
      nested.accept();
    });
    log.push_back(modal.Run(*inner) == QDialog::Accepted ? "inner accepted" : "inner rejected");
    log.push_back(held.size() == 64 && held.front() == 'x' ? "held" : "lost");
    d.accept();
  });
  EXPECT_EQ(modal.Run(*outer), QDialog::Accepted);
  // The inner dialog took the second script, not one queued after it.
  EXPECT_EQ(log, (std::vector<std::string>{"inner rejected", "held"}));
  EXPECT_EQ(modal.Shown(), (std::vector<std::string>{"Outer", "Inner"}));
  EXPECT_EQ(modal.Runs(), 2);
}

TEST(ScriptedModal, WithoutAScriptTheDefaultButtonOrARejection) {
  for (const bool pressDefault : {false, true}) {
    shell::ScriptedModal modal(pressDefault);
    auto d = Dialog("Plain");
    auto* ok = new QPushButton(QStringLiteral("OK"), d.get());
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, d.get(), &QDialog::accept);
    EXPECT_EQ(modal.Run(*d), pressDefault ? QDialog::Accepted : QDialog::Rejected);
  }
}

}  // namespace
