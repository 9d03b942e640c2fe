#include "camera/CameraStateWin.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "level/GameManager.h"
#include "util/HelpUtil.h"

using engine::Transform;
using engine::Vector3;

CameraStateWin::CameraStateWin(Transform* rootTs) : CameraState(rootTs) {
  for (int i = 0; i < 4; ++i) {
    posTs[i] = Mark("pos" + std::to_string(i));
    lookAtTs[i] = Mark("dir" + std::to_string(i));
  }
}

void CameraStateWin::Activate() {
  m_player = CurrentPlayer();
  playerTs = PlayerModel();
  const int gunId = GameManager::Instance ? GameManager::Instance->gunId : 0;
  index = gunId < HelpUtil::jeepIndex ? 0 : gunId - 900;
  // A gun id past the jeep guns has no marks of its own; the on-foot pair frames it.
  if (index < 0 || index > 3) index = 0;
}

Transform* CameraStateWin::GetDesiredCameraTransform() {
  // Looked up each frame: a reward gun taken after the win rebuilds the player while this view
  // still frames him, and the model seen at activation is gone by then.
  m_player = CurrentPlayer();
  playerTs = PlayerModel();
  if (playerTs) RootTs->SetRotation(playerTs->rotation());
  PlaceFromMarks(posTs[index], lookAtTs[index], playerTs ? playerTs->position() : Vector3{0, 0, 0});
  return OffsetTransform;
}
