#pragma once
// A component that writes every lifecycle call into a shared journal, so tests can assert
// the exact order the world runs them in.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
 public:
  Recorder(Journal* journal, std::string tag, int order = 0) : journal_(journal), tag_(std::move(tag)), order_(order) {}
  int ExecutionOrder() const override { return order_; }
  void Awake() override { Note("Awake"); }
  void Start() override { Note("Start"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override {
    ++fixedSteps;
    if (recordFixed) Note("FixedUpdate");
  }
  void OnDestroy() override { Note("OnDestroy"); }

  int fixedSteps = 0;
  bool recordFixed = false;

 private:
  void Note(const char* what) { journal_->push_back(tag_ + "." + what); }
  Journal* journal_;
  std::string tag_;
  int order_;
};

}  // namespace testing_support
