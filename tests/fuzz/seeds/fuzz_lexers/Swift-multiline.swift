let text = """
    Helo wrold in a multi-line strnig
    with "quotes" and \(user.name) interpolation
    and an escaped \""" triple
    """
let raw = #"""
    Raw multi-line text with \(no) interpolation and """ inside
    but \#(yes) here
    """#
let open = """
runs to the end of the file wrold
