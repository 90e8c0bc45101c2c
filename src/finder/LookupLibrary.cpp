// The lookup library's classes are added here.
namespace vq::finder {
int libraryVersion() { return 401; }
}  // namespace vq::finder
