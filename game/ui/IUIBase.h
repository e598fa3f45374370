// The four steps the view manager drives on every view controller, and the types it passes.
#pragma once

#include <any>
#include <functional>
#include <vector>

namespace engine {
class Transform;
}  // namespace engine

/// What a view is shown with; often empty. Each screen documents what it expects.
using UIArgs = std::vector<std::any>;
/// Run once a close has finished; may be empty.
using UIAction = std::function<void()>;

class IUIBase {
public:
    virtual ~IUIBase() = default;

    virtual void InitializeUI(engine::Transform* uiRoot) = 0;
    virtual void ShowUI(const UIArgs& paras) = 0;
    virtual void CloseUI(UIAction callback) = 0;
    virtual void DestoryUI() = 0;
};
