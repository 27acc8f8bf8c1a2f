#pragma once
// The prototype food station: trays queue in, are worked one at a time and queue out, with the
// tray moves left to an exchangeable machine tweener (placing, crushing or colouring style).
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

#include "Platform/Scene/Component.h"

namespace Velmora::Platform {
class Sequence;
class Transform;
class Tween;
class TweenRunner;
}  // namespace Velmora::Platform

class TrayModelContent;

class IMachineTweener {
 public:
  using Action = std::function<void()>;
  virtual ~IMachineTweener() = default;
  virtual Velmora::Platform::Sequence& QueueInAnimation(Velmora::Platform::Transform& trayTransform,
                                                        int queueCount, float size, float duration,
                                                        Action startCallback, Action endCallback) = 0;
  virtual Velmora::Platform::Sequence& ProcessAnimation(Velmora::Platform::Transform& trayTransform,
                                                        float size, float duration, Action startCallback,
                                                        Action endCallback) = 0;
  virtual Velmora::Platform::Sequence& QueueOutAnimation(Velmora::Platform::Transform& trayTransform,
                                                         int queueCount, float size, float duration,
                                                         Action startCallback, Action endCallback) = 0;
};

// Moves along world x to the queue's end, onto the work point and on past it.
class PlacingMachineTweener : public Velmora::Platform::Component, public IMachineTweener {
 public:
  void Inject(Velmora::Platform::TweenRunner& tweens) { tweens_ = &tweens; }

  Velmora::Platform::Sequence& QueueInAnimation(Velmora::Platform::Transform& trayTransform, int queueCount,
                                                float size, float duration, Action startCallback,
                                                Action endCallback) override;
  // In thirds: up to the work point, onto it (the start action before), on past it (the end
  // action before).
  Velmora::Platform::Sequence& ProcessAnimation(Velmora::Platform::Transform& trayTransform, float size,
                                                float duration, Action startCallback,
                                                Action endCallback) override;
  Velmora::Platform::Sequence& QueueOutAnimation(Velmora::Platform::Transform& trayTransform, int queueCount,
                                                 float size, float duration, Action startCallback,
                                                 Action endCallback) override;

  Velmora::Platform::Transform* startPoint = nullptr;
  Velmora::Platform::Transform* workPoint = nullptr;
  Velmora::Platform::Transform* endPoint = nullptr;

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;
  Velmora::Platform::TweenRunner& Runner() const;
  Velmora::Platform::Tween& MoveX(Velmora::Platform::Transform& target, float x, float duration) const;
  Velmora::Platform::Sequence& Queue(Velmora::Platform::Transform& trayTransform,
                                     const Velmora::Platform::Transform& point, int queueCount, float size,
                                     float duration, Action startCallback, Action endCallback) const;

 private:
  Velmora::Platform::TweenRunner* tweens_ = nullptr;
};

// In quarters: onto the work point, the crusher down, both actions, the crusher up, on past it.
class CrushingMachineTweener : public PlacingMachineTweener {
 public:
  Velmora::Platform::Sequence& ProcessAnimation(Velmora::Platform::Transform& trayTransform, float size,
                                                float duration, Action startCallback,
                                                Action endCallback) override;

  Velmora::Platform::Transform* crusherTransform = nullptr;
  glm::vec3 crusherStartPoint{0.0f};
  glm::vec3 crusherEndPoint{0.0f};

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;
};

class ColoringMachineTweener : public PlacingMachineTweener {};

class FoodMachine : public Velmora::Platform::Component {
 public:
  float MoveTime() const;
  float ProcessTime() const;

  void StartProcess(TrayModelContent& tray) { QueueIn(tray); }
  void QueueIn(TrayModelContent& tray);
  void Process();
  void QueueProducts(TrayModelContent& tray);
  void Next();
  // The first product (none when there is none), after letting an idle station go on.
  TrayModelContent* GetProduct();
  bool IsReady() const;

  int id = 0;
  float totalProcessTime = 6;
  int processWeight = 1;
  int moveWeight = 1;
  std::function<void(FoodMachine&)> onIdle;
  std::function<void(FoodMachine&)> onProductReady;
  IMachineTweener* machineTweener = nullptr;
  int maxProductCount = 1;
  std::vector<TrayModelContent*> m_products;  // NOLINT(readability-identifier-naming)
  std::vector<TrayModelContent*> m_queueIn;   // NOLINT(readability-identifier-naming)
  bool idle = true;

 protected:
  void Start() override;
};
