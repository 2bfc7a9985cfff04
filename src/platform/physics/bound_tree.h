// Balanced rebuilds of Bullet's bound trees (btDbvt) from their own leaves:
// a tree is taken apart into its leaves, and leaves are built into a tree,
// reusing the internal nodes. Nodes are allocated and freed the way Bullet's
// trees do, so either side can free what the other made.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <vector>

namespace skidpad {

// Internal nodes freed by taking a tree apart, handed out again by a build.
class NodePool {
 public:
  NodePool() = default;
  NodePool(const NodePool&) = delete;
  NodePool& operator=(const NodePool&) = delete;
  ~NodePool();
  void give(btDbvtNode* n) { free_.push_back(n); }
  btDbvtNode* take();

 private:
  std::vector<btDbvtNode*> free_;
};

// Appends a tree's leaves in depth-first order, gives its internal nodes to
// the pool and leaves the tree empty.
void takeApart(btDbvt& tree, std::vector<btDbvtNode*>& leaves, NodePool& pool);

// Builds an empty tree from `leaves`: split halfway across the leaves' centres
// along the axis where they spread most (at the median when all fall on one
// side), so groups far apart part at once. Leaves at least a quarter of the
// whole tree's size on some axis (the ground, a long road) form a tree of
// their own next to the root: a bound that big would otherwise widen every
// node above it, and each ray would walk all of those.
void buildBalanced(btDbvt& tree, const std::vector<btDbvtNode*>& leaves, NodePool& pool);

}  // namespace skidpad
