#pragma once
// One peer per class of control, each backed by a Qt widget.

#include <RodDisplay/platform/qt/QtPeer.h>

#include <memory>

namespace RodDisplay {

class TButton;
class TForm;
class TImage;
class TLabel;
class TMemo;
class TPanel;
class TScrollBox;
class TStaticText;

std::unique_ptr<QtPeer> MakeFormPeer(TForm& form);
std::unique_ptr<QtPeer> MakeScrollBoxPeer(TScrollBox& box);
std::unique_ptr<QtPeer> MakePanelPeer(TPanel& panel);
std::unique_ptr<QtPeer> MakeButtonPeer(TButton& button);
std::unique_ptr<QtPeer> MakeMemoPeer(TMemo& memo);
std::unique_ptr<QtPeer> MakeStaticTextPeer(TStaticText& text);
std::unique_ptr<QtPeer> MakeImagePeer(TImage& image);
std::unique_ptr<QtPeer> MakeLabelPeer(TLabel& label);

} // namespace RodDisplay
