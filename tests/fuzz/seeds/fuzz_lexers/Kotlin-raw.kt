val text = """
    Helo wrold in a raw strnig
    with a "quote" and "" two quotes and \n no escape
    and a template $user and ${user.name.length} here
""".trimIndent()
val one = """single line raw $x"""
val quotes = """ends with a quote""""
val empty = """"""
val open = """runs to the end of the file
with a last lien
