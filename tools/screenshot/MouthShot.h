// The mouth scene on an OpenGL form: the panorama and the close view.
#pragma once
#include <memory>

class TOForm;

enum class TMouthShot { Panorama, CloseView, States };
std::unique_ptr<TOForm> MouthForm(TMouthShot shot);
