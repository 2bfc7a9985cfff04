// Balanced rebuilds of Bullet's bound trees: a top-down split over an array
// of leaf centres.
#include "platform/physics/bound_tree.h"

#include "core/assert.h"

#include <algorithm>
#include <new>

namespace skidpad {

// Rebuilds a btDbvt in two steps: takeApart collects the leaves and moves the internal nodes into
// a NodePool, then buildBalanced joins the leaves again with nodes from that pool. Leaves are
// relinked and never copied, so pointers to them stay valid. The pool owns the nodes it holds and
// frees them at the end; nodes it has handed out belong to the tree.
NodePool::~NodePool() {
  for (btDbvtNode* n : free_) btAlignedFree(n);
}

btDbvtNode* NodePool::take() {
  if (free_.empty()) return new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
  btDbvtNode* n = free_.back();
  free_.pop_back();
  return n;
}

void takeApart(btDbvt& tree, std::vector<btDbvtNode*>& leaves, NodePool& pool) {
  std::vector<btDbvtNode*> stack;
  if (tree.m_root) stack.push_back(tree.m_root);
  while (!stack.empty()) {
    btDbvtNode* n = stack.back();
    stack.pop_back();
    if (n->isleaf()) {
      leaves.push_back(n);
      continue;
    }
    // The second child goes on the stack first, so the first child's leaves come out first.
    stack.push_back(n->childs[1]);
    stack.push_back(n->childs[0]);
    pool.give(n);
  }
  tree.m_root = nullptr;
  tree.m_leaves = 0;
}

namespace {

constexpr btScalar kLargeShare = 0.25f;

// A leaf and its centre, side by side so the split reads no leaf.
struct Placed {
  btVector3 centre;
  btDbvtNode* leaf;
};

btDbvtNode* join(btDbvtNode* a, btDbvtNode* b, NodePool& pool) {
  btDbvtNode* node = pool.take();
  node->parent = nullptr;
  node->childs[0] = a;
  node->childs[1] = b;
  a->parent = b->parent = node;
  Merge(a->volume, b->volume, node->volume);
  return node;
}

// Builds the subtree over a range that must hold at least one leaf, reordering the range in place.
btDbvtNode* buildRange(Placed* first, Placed* last, NodePool& pool) {
  if (last - first == 1) return first->leaf;
  btVector3 lo = first->centre, hi = lo;
  for (Placed* p = first + 1; p != last; ++p) {
    lo.setMin(p->centre);
    hi.setMax(p->centre);
  }
  const int axis = (hi - lo).maxAxis();
  const btScalar half = (lo[axis] + hi[axis]) / 2;
  // Centres at 0, 1 and 10 have their halfway point at 5, which parts the first two from the
  // third.
  Placed* mid = std::partition(first, last, [&](const Placed& p) { return p.centre[axis] < half; });
  if (mid == first || mid == last) {
    // Equal centres all land on one side. The middle position leaves both halves non-empty, so the
    // recursion ends.
    mid = first + (last - first) / 2;
    std::nth_element(first, mid, last,
                     [axis](const Placed& a, const Placed& b) { return a.centre[axis] < b.centre[axis]; });
  }
  return join(buildRange(first, mid, pool), buildRange(mid, last, pool), pool);
}

}  // namespace

void buildBalanced(btDbvt& tree, const std::vector<btDbvtNode*>& leaves, NodePool& pool) {
  SKIDPAD_ASSERT(!tree.m_root, "a tree is built from nothing");
  tree.m_leaves = static_cast<int>(leaves.size());
  if (leaves.empty()) return;
  btDbvtVolume all = leaves.front()->volume;
  for (const btDbvtNode* n : leaves) Merge(all, n->volume, all);
  const btVector3 large = all.Lengths() * kLargeShare;
  std::vector<Placed> placed;
  placed.reserve(leaves.size());
  for (btDbvtNode* n : leaves) placed.push_back({n->volume.Center(), n});
  // In a tree of 400 by 20 by 400 the limits are 100, 5 and 100, so a thin post 6 high counts as
  // large through its height alone.
  auto split = std::stable_partition(placed.begin(), placed.end(), [&](const Placed& p) {
    const btVector3 size = p.leaf->volume.Lengths();
    return size.x() >= large.x() || size.y() >= large.y() || size.z() >= large.z();
  });
  Placed* first = placed.data();
  Placed* middle = first + (split - placed.begin());
  Placed* last = first + placed.size();
  // When all leaves are large, or none is, one side would be empty, so a single range is built.
  tree.m_root = middle == first || middle == last
                    ? buildRange(first, last, pool)
                    : join(buildRange(first, middle, pool), buildRange(middle, last, pool), pool);
  // The root may be a lone leaf that still points at its parent in the old tree.
  tree.m_root->parent = nullptr;
}

}  // namespace skidpad
