import Foundation

@objc(HeloView) @MainActor
public final class Helo: NSObject, Codable {
    private(set) var count: Int = 0
    lazy var name: String? = nil
    weak var delegate: AnyObject?

    override init() { super.init() }

    func greet(_ wrold: String, times: Int = 1) async throws -> [String] {
        guard times > 0 else { return [] }
        let n = 42 + 0x1F + 0xFF_FF + 0o17 + 0b1010 + 1_000_000 + 3.14 + 2.5e-3 + 0x1.8p3
        let r = 1...10, h = 0..<5
        let s = names.map { $0.count }.reduce(0, +)
        let `class` = self.count
        defer { print("done") }
        return (0..<times).map { _ in wrold }
    }
}

#if os(Linux)
let selector = #selector(Helo.greet)
#elseif canImport(UIKit)
if #available(iOS 15, *) { }
#endif
#warning("Helo wrold warnnig")
let café = 1 ### \ @
