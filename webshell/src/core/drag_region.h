#pragma once
#include <string_view>

namespace webshell {

// Given to every page after the API scripts: an element marked
// data-korvel-drag-region moves its window when pressed with the primary
// button, and toggles maximise on a double click.
inline constexpr std::string_view kDragRegionScript = R"js((function () {
  "use strict";
  var api = window.__KORVEL__;
  if (!api) return;
  function inDragRegion(target) {
    for (var el = target; el && el.nodeType === 1; el = el.parentElement) {
      if (el.hasAttribute("data-korvel-drag-region")) return el.getAttribute("data-korvel-drag-region") !== "false";
      if (el.matches("button, a, input, textarea, select, [contenteditable], [role=button]")) return false;
    }
    return false;
  }
  document.addEventListener("mousedown", function (e) {
    if (e.button !== 0 || !inDragRegion(e.target)) return;
    e.preventDefault();
    if (e.detail === 2) api.core.invoke("plugin:window|internal_toggle_maximize").catch(function () {});
    else api.core.invoke("plugin:window|start_dragging").catch(function () {});
  }, true);
})();)js";

}  // namespace webshell
