// The setup library's classes are added here.
namespace vq::setup {
int libraryVersion() { return 401; }
}  // namespace vq::setup
