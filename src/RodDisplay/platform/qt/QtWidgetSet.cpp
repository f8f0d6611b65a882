#include <RodDisplay/platform/qt/QtWidgetSet.h>

#include <RodDisplay/platform/qt/Peers.h>

#include <RodDisplay/platform/controls/Button.h>
#include <RodDisplay/platform/controls/Form.h>
#include <RodDisplay/platform/controls/Image.h>
#include <RodDisplay/platform/controls/Label.h>
#include <RodDisplay/platform/controls/Memo.h>
#include <RodDisplay/platform/controls/Panel.h>
#include <RodDisplay/platform/controls/ScrollBox.h>
#include <RodDisplay/platform/controls/StaticText.h>
#include <RodDisplay/platform/runtime/Errors.h>

namespace RodDisplay {

namespace {
std::unique_ptr<QtPeer> MakePeer(TControl& control) {
  if (auto* form = dynamic_cast<TForm*>(&control)) return MakeFormPeer(*form);
  if (auto* box = dynamic_cast<TScrollBox*>(&control)) return MakeScrollBoxPeer(*box);
  if (auto* panel = dynamic_cast<TPanel*>(&control)) return MakePanelPeer(*panel);
  if (auto* button = dynamic_cast<TButton*>(&control)) return MakeButtonPeer(*button);
  if (auto* memo = dynamic_cast<TMemo*>(&control)) return MakeMemoPeer(*memo);
  if (auto* text = dynamic_cast<TStaticText*>(&control)) return MakeStaticTextPeer(*text);
  if (auto* image = dynamic_cast<TImage*>(&control)) return MakeImagePeer(*image);
  if (auto* label = dynamic_cast<TLabel*>(&control)) return MakeLabelPeer(*label);
  throw Exception("No widget for the control " + control.Name());
}
} // namespace

std::unique_ptr<ControlPeer> QtWidgetSet::CreatePeer(TControl& control) {
  std::unique_ptr<QtPeer> peer = MakePeer(control);
  peer->Attach();
  return peer;
}

} // namespace RodDisplay
